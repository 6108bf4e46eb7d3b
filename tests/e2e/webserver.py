# SPDX-License-Identifier: GPL-3.0-or-later
"""Loopback HTTP server for the end-to-end tests.

Serves a folder on 127.0.0.1 at a free port and prints the port as its first
line. Besides plain files it answers the paths pages of today's sites need:

  /auth/NAME       the file NAME, behind HTTP basic authentication
                   (user "anna", password "geheim")
  /download/NAME   the file NAME as an attachment (Content-Disposition)
  /slow/SECONDS/NAME  the file NAME after a delay

Usage: python3 webserver.py FOLDER
"""
import base64
import http.server
import os
import sys
import time
import urllib.parse

USER, PASSWORD = "anna", "geheim"


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        sys.stderr.write("webserver: " + (fmt % args) + "\n")

    def _file(self, name):
        path = os.path.join(self.directory, urllib.parse.unquote(name))
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        with open(path, "rb") as f:
            return f.read()

    def _send(self, body, ctype, extra=()):
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for key, value in extra:
            self.send_header(key, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if path.startswith("/auth/"):
            expected = "Basic " + base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()
            if self.headers.get("Authorization") != expected:
                self.send_response(401)
                self.send_header("WWW-Authenticate", 'Basic realm="Intranet"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.path = path[len("/auth"):]
            return super().do_GET()
        if path.startswith("/download/"):
            name = path[len("/download/"):]
            body = self._file(name)
            if body is not None:
                self._send(body, "application/octet-stream",
                           [("Content-Disposition", f'attachment; filename="{os.path.basename(name)}"')])
            return
        if path.startswith("/slow/"):
            _, _, seconds, name = path.split("/", 3)
            time.sleep(float(seconds))
            self.path = "/" + name
        return super().do_GET()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
