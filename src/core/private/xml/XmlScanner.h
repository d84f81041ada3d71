#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vex {

/// A place in a text, as error messages state it.
struct TextPosition {
    unsigned line = 1;
    unsigned position = 0;
};

/// The characters at which a scan is to stop. It always stops at the end of the text.
class StopSet {
public:
    static constexpr StopSet anyOf(std::string_view characters) { return {characters, true}; }
    static constexpr StopSet anyBut(std::string_view characters) { return {characters, false}; }

    constexpr bool stopsAt(char c) const { return at(c) == Action::Stop; }

    /// Whether the scan can pass the character without counting a line or looking for a comment.
    constexpr bool passes(char c) const { return at(c) == Action::Pass; }

private:
    enum class Action : std::uint8_t { Pass, Inspect, Stop };

    constexpr StopSet(std::string_view characters, bool stopAtThem)
    {
        for (std::size_t byte = 0; byte < m_actions.size(); ++byte) {
            const char c = static_cast<char>(byte);
            if (c == '\0' || (characters.find(c) != std::string_view::npos) == stopAtThem)
                m_actions[byte] = Action::Stop;
            else if (c == '\n' || c == '<')
                m_actions[byte] = Action::Inspect;
        }
    }

    constexpr Action at(char c) const { return m_actions[static_cast<unsigned char>(c)]; }

    std::array<Action, 256> m_actions{};
};

/// A cursor over zero-terminated XML text that steps over comments, wherever they stand, and counts lines.
///
/// The position within a line is not quite a column: a line feed is the first character of the line that it begins,
/// a comment marker counts one more than its length, and what is jumped over does not count. Callers match on
/// the whole error text, numbers included.
class XmlScanner {
public:
    /// `before` is the position of the character before the text.
    XmlScanner(const char* text, TextPosition before) : m_cursor(text) { continueFrom(before); }

    const char* cursor() const { return m_cursor; }
    char current() const { return *m_cursor; }
    bool startsWith(std::string_view text) const { return std::strncmp(m_cursor, text.data(), text.size()) == 0; }
    bool atComment() const { return current() == '<' && m_cursor[1] == '!' && startsWith(kCommentStart); }

    /// Moves to the next of the characters that lies outside any comment, and answers it; 0 at the end of the text.
    char advanceTo(const StopSet& stops)
    {
        while (advanceToOrComment(stops) && atComment())
            skipComment();
        return current();
    }

    /// The same, but it also stops where a comment begins.
    char advanceToOrComment(const StopSet& stops)
    {
        for (;; step()) {
            const char* next = m_cursor;
            while (stops.passes(*next))
                ++next;
            m_cursor = next;
            if (stops.stopsAt(current()) || atComment())
                return current();
        }
    }

    /// Moves past the current character.
    void step()
    {
        if (current() == '\n') {
            ++m_line;
            m_lineStart = m_cursor;
            m_correction = 0;
        }
        ++m_cursor;
    }

    /// Moves past the comment that begins here, and past those nested in it.
    void skipComment()
    {
        int depth = 0;
        do {
            if (atComment()) {
                ++depth;
                passMarker(kCommentStart);
            } else if (startsWith(kCommentEnd)) {
                --depth;
                passMarker(kCommentEnd);
            } else {
                step();
            }
        } while (depth > 0 && current() != '\0');
    }

    /// Moves on to `target`, counting the current character only.
    void jumpTo(const char* target)
    {
        m_correction -= static_cast<unsigned>(target - m_cursor - 1);
        m_cursor = target;
    }

    void countCurrentTwice() { ++m_correction; }

    /// Goes on counting as if the character before the cursor were at `before`.
    void continueFrom(TextPosition before)
    {
        m_line = before.line;
        m_lineStart = m_cursor;
        m_correction = before.position;
    }

    TextPosition positionBefore() const
    {
        return {m_line, static_cast<unsigned>(m_cursor - m_lineStart) + m_correction};
    }

    /// The position of the current character, or of the last one at the end of the text.
    TextPosition position() const
    {
        XmlScanner ahead = *this;
        if (current() != '\0')
            ahead.step();
        return ahead.positionBefore();
    }

private:
    static constexpr std::string_view kCommentStart = "<!--";
    static constexpr std::string_view kCommentEnd = "-->";

    void passMarker(std::string_view marker)
    {
        m_cursor += marker.size();
        ++m_correction;
    }

    const char* m_cursor;
    const char* m_lineStart = nullptr;
    unsigned m_line = 1;
    unsigned m_correction = 0;
};

} // namespace vex
