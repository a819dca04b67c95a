#include "game/lint/CallOrderLint.h"

#include <algorithm>
#include <cctype>

namespace gamelint {

namespace {

struct Token {
    std::string text;
    int line;
};

bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Tokenizer {
public:
    explicit Tokenizer(std::string_view s) : m_s(s) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        bool lineStart = true;
        while (m_i < m_s.size()) {
            const char c = m_s[m_i];
            if (c == '\n') {
                ++m_line;
                ++m_i;
                lineStart = true;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++m_i;
                continue;
            }
            if (c == '#' && lineStart) {
                SkipDirective();
                continue;
            }
            lineStart = false;
            if (Starts("//")) {
                while (m_i < m_s.size() && m_s[m_i] != '\n') ++m_i;
            } else if (Starts("/*")) {
                SkipBlockComment();
            } else if (RawStringAhead()) {
                SkipRawString();
            } else if (c == '"' || c == '\'') {
                SkipQuoted(c);
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                // Digit separators (1'000) must not open a character literal.
                while (m_i < m_s.size() && (IdentChar(m_s[m_i]) || m_s[m_i] == '.' || m_s[m_i] == '\'')) ++m_i;
            } else if (IdentStart(c)) {
                const size_t start = m_i;
                while (m_i < m_s.size() && IdentChar(m_s[m_i])) ++m_i;
                tokens.push_back({std::string(m_s.substr(start, m_i - start)), m_line});
            } else if (Starts("::") || Starts("->")) {
                tokens.push_back({std::string(m_s.substr(m_i, 2)), m_line});
                m_i += 2;
            } else {
                tokens.push_back({std::string(1, c), m_line});
                ++m_i;
            }
        }
        return tokens;
    }

private:
    bool Starts(std::string_view text) const { return m_s.substr(m_i, text.size()) == text; }

    void Advance() {
        if (m_s[m_i] == '\n') ++m_line;
        ++m_i;
    }

    void SkipDirective() {
        while (m_i < m_s.size() && m_s[m_i] != '\n') {
            if (m_s[m_i] == '\\' && m_i + 1 < m_s.size() && m_s[m_i + 1] == '\n') Advance();
            Advance();
        }
    }

    void SkipBlockComment() {
        m_i += 2;
        while (m_i < m_s.size() && !Starts("*/")) Advance();
        m_i = std::min(m_i + 2, m_s.size());
    }

    // R"delim( ... )delim", with an optional encoding prefix (u8R, uR, UR, LR).
    bool RawStringAhead() const {
        size_t j = m_i;
        while (j < m_s.size() && j < m_i + 2 && (m_s[j] == 'u' || m_s[j] == 'U' || m_s[j] == 'L' || m_s[j] == '8'))
            ++j;
        return j + 1 < m_s.size() && m_s[j] == 'R' && m_s[j + 1] == '"' && (m_i == 0 || !IdentChar(m_s[m_i - 1]));
    }

    void SkipRawString() {
        while (m_s[m_i] != '"') ++m_i;
        ++m_i;
        const size_t open = m_s.find('(', m_i);
        if (open == std::string_view::npos) {
            m_i = m_s.size();
            return;
        }
        const std::string close = ")" + std::string(m_s.substr(m_i, open - m_i)) + "\"";
        m_i = open + 1;
        while (m_i < m_s.size() && !Starts(close)) Advance();
        m_i = std::min(m_i + close.size(), m_s.size());
    }

    void SkipQuoted(char quote) {
        ++m_i;
        while (m_i < m_s.size() && m_s[m_i] != quote && m_s[m_i] != '\n') {
            if (m_s[m_i] == '\\' && m_i + 1 < m_s.size()) ++m_i;
            Advance();
        }
        if (m_i < m_s.size() && m_s[m_i] == quote) ++m_i;
    }

    std::string_view m_s;
    size_t m_i = 0;
    int m_line = 1;
};

bool IsHeadKeyword(const std::string& t) {
    return t == "if" || t == "while" || t == "for" || t == "switch" || t == "WITH" || t == "REPEAT";
}

// One full expression at a time: the calls it makes.
class Checker {
public:
    explicit Checker(std::vector<Finding>& findings) : m_findings(findings) {}

    void Call(const std::string& name, int line) {
        m_calls.push_back(name);
        if (m_calls.size() == 2) m_secondLine = line;
    }

    void End() {
        if (m_calls.size() >= 2) {
            std::string message = "calls whose order C++ leaves open:";
            for (const std::string& c : m_calls) message += " " + c;
            m_findings.push_back({m_secondLine, message});
        }
        m_calls.clear();
    }

private:
    std::vector<Finding>& m_findings;
    std::vector<std::string> m_calls;
    int m_secondLine = 0;
};

}  // namespace

std::vector<Finding> FindCallOrderFaults(std::string_view source) {
    const std::vector<Token> tokens = Tokenizer(source).Run();
    std::vector<Finding> findings;
    Checker expression(findings);
    int depth = 0;
    // The paren depths at which a statement head's condition closes.
    std::vector<int> heads;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const std::string& t = tokens[k].text;
        const auto next = [&](size_t ahead) -> const std::string& {
            static const std::string none;
            return k + ahead < tokens.size() ? tokens[k + ahead].text : none;
        };
        if (t == ";" || t == "else" || t == "do" || ((t == "{" || t == "}") && depth == 0)) {
            // Braces inside parentheses are a braced value of the expression
            // (an argument, an initialiser), not a block.
            expression.End();
        } else if (IsHeadKeyword(t) && (next(1) == "(" || (next(1) == "constexpr" && next(2) == "("))) {
            expression.End();
            heads.push_back(depth);
        } else if (t == "(") {
            ++depth;
        } else if (t == ")") {
            --depth;
            if (!heads.empty() && heads.back() == depth) {
                heads.pop_back();
                expression.End();
            }
        } else if ((t == "bi" || t == "scr") && next(1) == "::" && next(3) == "(" && !next(2).empty() &&
                   IdentStart(next(2)[0])) {
            const std::string& before = k > 0 ? tokens[k - 1].text : std::string();
            if (before != "." && before != "->") expression.Call(t + "::" + next(2), tokens[k].line);
        }
    }
    expression.End();
    return findings;
}

}  // namespace gamelint
