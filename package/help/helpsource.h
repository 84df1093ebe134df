/*
 * The text source of the package help, shared by the two generators that
 * build the help files from it: hlpgen (.HLP) and chmproject (the HTML
 * Help project that chmcmd compiles into a .CHM). Runs on the build
 * machine; plain C++ without Windows headers.
 *
 * Source, UTF-8 (read into Windows-1252):
 *   # comment
 *   .title Help file title
 *   .window name x y width height Caption text   (0..1023 screen units)
 *   .topic CONTEXT [number] Topic title           (the first is the contents)
 *   .heading Heading text
 *   Paragraph text over one or more lines, ended by an empty line;
 *   {shown text|CONTEXT} is a jump to another topic.
 */
#ifndef QEL_HELPSOURCE_H
#define QEL_HELPSOURCE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string &why)
{
    std::cerr << "help generator: " << why << "\n";
    std::exit(1);
}

struct Span {
    std::string text;
    std::string target;     /* context of a jump; empty for plain text */
};

struct Paragraph {
    unsigned font = 0;      /* 0 body text, 1 heading */
    std::vector<Span> spans;
};

struct Topic {
    std::string context;
    long number = -1;       /* context number, -1 for none */
    std::string title;
    std::vector<Paragraph> paragraphs;
};

struct Window {
    std::string name, caption;
    int x = 0, y = 0, width = 0, height = 0;
};

struct HelpSource {
    std::string title;
    std::vector<Window> windows;
    std::vector<Topic> topics;
};

/* UTF-8 to Windows-1252 for the Latin-1 letters the texts use. */
std::string ToAnsi(const std::string &utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); i++) {
        unsigned char c = utf8[i];
        if (c < 0x80) {
            out += char(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            unsigned code = ((c & 0x1F) << 6) | (utf8[++i] & 0x3F);
            if (code > 0xFF)
                Fail("character outside Latin-1 in: " + utf8);
            out += char(code);
        } else {
            Fail("character outside Latin-1 in: " + utf8);
        }
    }
    return out;
}

std::vector<Span> ParseSpans(const std::string &text)
{
    std::vector<Span> spans;
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find('{', at);
        if (open == std::string::npos) {
            spans.push_back({text.substr(at), ""});
            break;
        }
        size_t bar = text.find('|', open);
        size_t close = text.find('}', open);
        if (bar == std::string::npos || close == std::string::npos || bar > close)
            Fail("a jump is written {text|CONTEXT}: " + text);
        if (open > at)
            spans.push_back({text.substr(at, open - at), ""});
        spans.push_back({text.substr(open + 1, bar - open - 1),
                         text.substr(bar + 1, close - bar - 1)});
        at = close + 1;
    }
    return spans;
}

HelpSource ReadSource(const char *path)
{
    std::ifstream in(path);
    if (!in)
        Fail(std::string("cannot read ") + path);
    HelpSource source;
    std::string line, paragraph;

    auto endParagraph = [&]() {
        if (paragraph.empty())
            return;
        if (source.topics.empty())
            Fail("text before the first .topic");
        Paragraph p;
        p.spans = ParseSpans(paragraph);
        source.topics.back().paragraphs.push_back(p);
        paragraph.clear();
    };

    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = ToAnsi(line);
        if (!line.empty() && line[0] == '#')
            continue;
        if (line.empty()) {
            endParagraph();
            continue;
        }
        if (line[0] != '.') {
            paragraph += (paragraph.empty() ? "" : " ") + line;
            continue;
        }
        endParagraph();
        std::istringstream words(line);
        std::string keyword, rest;
        words >> keyword;
        if (keyword == ".title") {
            std::getline(words >> std::ws, source.title);
        } else if (keyword == ".window") {
            Window w;
            if (!(words >> w.name >> w.x >> w.y >> w.width >> w.height))
                Fail("bad .window line: " + line);
            std::getline(words >> std::ws, w.caption);
            source.windows.push_back(w);
        } else if (keyword == ".topic") {
            Topic t;
            words >> t.context;
            std::getline(words >> std::ws, rest);
            size_t digits = 0;
            while (digits < rest.size() && isdigit((unsigned char)rest[digits]))
                digits++;
            if (digits > 0 && (digits == rest.size() || rest[digits] == ' ')) {
                t.number = std::stol(rest.substr(0, digits));
                rest = rest.substr(std::min(rest.size(), digits + 1));
            }
            t.title = rest;
            if (t.context.empty() || t.title.empty())
                Fail("a topic needs a context name and a title: " + line);
            source.topics.push_back(t);
        } else if (keyword == ".heading") {
            if (source.topics.empty())
                Fail(".heading before the first .topic");
            Paragraph p;
            p.font = 1;
            std::getline(words >> std::ws, rest);
            p.spans.push_back({rest, ""});
            source.topics.back().paragraphs.push_back(p);
        } else {
            Fail("unknown line: " + line);
        }
    }
    endParagraph();
    if (source.topics.empty())
        Fail("no topics");
    return source;
}

} // namespace

#endif
