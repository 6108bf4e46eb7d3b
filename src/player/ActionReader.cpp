// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/ActionReader.h"

#include <cstring>

namespace rovanta {

std::optional<ActionStep> ActionReader::next() {
    if (m_i >= m_text.size()) {
        return std::nullopt;
    }
    ActionStep step;
    step.pos = m_i;
    step.ch = m_text[m_i++];
    // "[" and "]" count inside and outside brackets; "~" only outside.
    if (step.ch == '[') {
        m_inBrackets = true;
        m_buffer.clear();
        step.kind = ActionStep::Kind::Open;
    } else if (step.ch == ']') {
        m_inBrackets = false;
        step.kind = ActionStep::Kind::Close;
        step.text = m_buffer; // the last bracketed text, also for a stray "]"
    } else if (m_inBrackets) {
        m_buffer.push_back(step.ch);
        step.kind = ActionStep::Kind::Bracketed;
    } else if (step.ch != '~') {
        step.kind = ActionStep::Kind::Key;
    } else if (m_i >= m_text.size()) {
        // m_i has already moved past the "~", so reaching the end here means nothing follows it;
        // the "~" is reported rather than read as a token.
        step.kind = ActionStep::Kind::Dangling;
    } else {
        // token reads the letter at the cursor but keeps the position of the "~". For "ab~E" the
        // Enter step has pos 2, and the next call goes on after the "E".
        step = token(step.pos);
    }
    return step;
}

namespace {

using Kind = ActionStep::Kind;

// The tokens with the forms the check shows an author who wrote one wrongly.
constexpr ActionToken kTokens[] = {
    {'E', Kind::Enter, "~E"},
    {'T', Kind::Tab, "~T"},
    {'V', Kind::Paste, "~V"},
    {'A', Kind::SelectAll, "~A"},
    {'C', Kind::Copy, "~C"},
    {'F', Kind::Field, "~F1"},
    {'L', Kind::Load, "~L:(datei.txt)"},
    {'S', Kind::Save, "~S:(datei.txt|0)"},
    {'D', Kind::List, "~D:(ordner|*.txt)"},
    {'G', Kind::GoTo, "~G:3"},
    {'Q', Kind::Quit, "~Q"},
};

// Folder and pattern of a listing, split at its first "|"; every "|" is
// dropped.
void splitListing(const std::string& listing, ActionStep& step) {
    // Text after the first bar goes to the pattern, and later bars are dropped. For "docs|*.txt|x"
    // the folder is "docs" and the pattern is "*.txtx".
    const std::size_t bar = listing.find('|');
    for (std::size_t k = 0; k < listing.size(); ++k) {
        if (listing[k] != '|') {
            (bar != std::string::npos && k > bar ? step.pattern : step.text).push_back(listing[k]);
        }
    }
}

} // namespace

std::span<const ActionToken> actionTokens() {
    return kTokens;
}

ActionStep ActionReader::token(std::size_t at) {
    ActionStep step;
    step.pos = at;
    step.ch = m_text[m_i++];
    // The letters in kTokens differ and are compared exactly, so at most one entry matches, and
    // "~e" is Unknown.
    step.kind = Kind::Unknown; // any other letter
    for (const ActionToken& known : kTokens) {
        if (known.letter == step.ch) {
            step.kind = known.kind;
        }
    }
    // Kinds without arguments read nothing more, so the character after the letter becomes the
    // next step.
    readArguments(step);
    return step;
}

void ActionReader::readArguments(ActionStep& step) {
    switch (step.kind) {
    case Kind::Field:
        step.digit = digit();
        break;
    case Kind::Load:
        // expect moves past the fixed characters even when they differ; only wellFormed records
        // the mismatch.
        step.wellFormed = expect(":(");
        step.text = upTo(')', step.closed);
        break;
    case Kind::Save:
        step.wellFormed = expect(":(");
        // For "~S:(a.txt|2)" the text is "a.txt", digit is 2 and tail is true. Without a "|", upTo
        // takes the rest of the text, digit gives -1 and tail is false.
        step.text = upTo('|', step.closed);
        step.digit = digit();
        step.tail = expect(")");
        break;
    case Kind::List:
        step.wellFormed = expect(":(");
        splitListing(upTo(')', step.closed), step);
        break;
    case Kind::GoTo:
        step.wellFormed = expect(":");
        step.digit = digit();
        break;
    default:
        break; // the tokens without arguments
    }
}

bool ActionReader::expect(const char* fixed) {
    const std::size_t length = std::strlen(fixed);
    // Comparing at m_i equal to the size compares an empty string, so the result is false at the
    // end of the text. The min keeps m_i within the text for later calls.
    const bool same = m_text.compare(m_i, length, fixed) == 0;
    m_i = std::min(m_i + length, m_text.size());
    return same;
}

std::string ActionReader::upTo(char stop, bool& closed) {
    const std::size_t end = m_text.find(stop, m_i);
    closed = end != std::string::npos;
    // For "~L:(a.txt)x", the cursor starts at 4 and the ")" is at 9, so this returns "a.txt" and
    // moves the cursor to 10, past the stop character.
    std::string collected = m_text.substr(m_i, closed ? end - m_i : std::string::npos);
    m_i = closed ? end + 1 : m_text.size();
    return collected;
}

int ActionReader::digit() {
    if (m_i >= m_text.size()) {
        return -1;
    }
    const char c = m_text[m_i++];
    // One character is consumed even when it is no digit, so in "~Fx" the "x" is swallowed.
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

} // namespace rovanta
