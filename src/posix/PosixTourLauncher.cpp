// SPDX-License-Identifier: GPL-3.0-or-later
#include "posix/PosixTourLauncher.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rovanta {
namespace {

// The signals the launcher reads from its descriptor.
sigset_t watchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) {
        sigaddset(&set, signal);
    }
    return set;
}

// In the new process, before exec: the signal mask of the suite's caller,
// its own home and XDG folders, its output files, and an end together with
// the suite. Only calls safe after fork.
[[noreturn]] void becomeTour(const std::string& program, std::vector<char*>& argv,
                             const std::string& home, const std::string& outFile,
                             const std::string& errFile, pid_t parent, const sigset_t& mask) {
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) {
        _exit(128 + SIGTERM); // the suite went before the line above
    }
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) {
        _exit(127);
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
    execv(program.c_str(), argv.data());
    _exit(127);
}

} // namespace

PosixTourLauncher::PosixTourLauncher(std::string program) : m_program(std::move(program)) {
    if (m_program.empty()) {
        std::error_code error;
        m_program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    }
    const sigset_t watched = watchedSignals();
    sigprocmask(SIG_BLOCK, &watched, &m_oldMask);
    m_signals = signalfd(-1, &watched, SFD_NONBLOCK | SFD_CLOEXEC);
}

PosixTourLauncher::~PosixTourLauncher() {
    takeSignals(); // read, so a stop that came too late does not end the caller
    if (m_signals >= 0) {
        close(m_signals);
    }
    sigprocmask(SIG_SETMASK, &m_oldMask, nullptr);
}

void PosixTourLauncher::takeSignals() const {
    signalfd_siginfo info{};
    while (m_signals >= 0 && read(m_signals, &info, sizeof info) == sizeof info) {
        if (info.ssi_signo != SIGCHLD && m_stop == 0) {
            m_stop = static_cast<int>(info.ssi_signo);
        }
    }
}

int PosixTourLauncher::stopSignal() const {
    takeSignals();
    return m_stop;
}

int PosixTourLauncher::start(const std::vector<std::string>& args, const std::string& home,
                             const std::string& outFile, const std::string& errFile) {
    std::error_code error;
    for (const char* sub : {"/config", "/data", "/cache", "/run"}) {
        std::filesystem::create_directories(home + sub, error);
    }
    chmod((home + "/run").c_str(), 0700); // as a runtime folder must be
    if (m_program.empty() || error || stopSignal() != 0) {
        return -1;
    }
    // Everything the new process needs is made before fork.
    std::vector<std::string> strings{m_program};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        becomeTour(m_program, argv, home, outFile, errFile, parent, m_oldMask);
    }
    m_children[pid] = {m_nextJob, std::chrono::steady_clock::now()};
    return m_nextJob++;
}

TourEnd PosixTourLauncher::waitForOne() {
    while (!m_children.empty()) {
        if (stopSignal() != 0 && !m_stopPassedOn) {
            m_stopPassedOn = true;
            for (const auto& child : m_children) {
                kill(child.first, m_stop);
            }
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid == 0 || (pid < 0 && errno == EINTR)) {
            // None ended yet: sleep until a tour ends or a signal comes (both
            // wait, blocked, on the descriptor, so neither is missed).
            pollfd ready{m_signals, POLLIN, 0};
            poll(&ready, m_signals >= 0 ? 1 : 0, m_signals >= 0 ? -1 : 100);
            continue;
        }
        if (pid < 0) {
            break;
        }
        const auto found = m_children.find(pid);
        if (found == m_children.end()) {
            continue;
        }
        TourEnd end;
        end.job = found->second.job;
        end.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        end.ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - found->second.started)
                     .count();
        m_children.erase(found);
        return end;
    }
    return {};
}

} // namespace rovanta
