/*
 * chmproject: writes an HTML Help project from the help's text source, for
 * chmcmd to compile into a .CHM that holds the same topics as the .HLP
 * built from that source.
 *
 *   chmproject source.txt folder NAME LANGUAGE-ID
 *
 * It writes into folder NAME.hhp (compiled file NAME.CHM), NAME.hhc (the
 * contents: every topic in source order) and one page per topic, named
 * after its context in lower case. The context names and numbers become
 * the project's [MAP] and [ALIAS] sections, so that a context number such
 * as 90 opens its topic. The contents open in the window type "main"; each
 * .window of the source becomes a window type of the same name. Pages are written in Windows-1252 and say so.
 * Runs on the build machine; plain C++ without Windows headers.
 */
#include <cstdio>
#include <fstream>
#include <string>

#include "helpsource.h"

namespace {

std::string PageName(const std::string &context)
{
    std::string name = context;
    for (char &c : name)
        c = char(std::tolower((unsigned char)c));
    return name + ".htm";
}

std::string Escape(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

void WriteFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        Fail("cannot write " + path);
}

const Topic *FindTopic(const HelpSource &source, const std::string &context)
{
    for (const Topic &t : source.topics)
        if (t.context == context)
            return &t;
    return nullptr;
}

std::string Page(const HelpSource &source, const Topic &topic)
{
    std::string html =
        "<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
        "<title>" + Escape(topic.title) + "</title>\r\n</head>\r\n<body>\r\n";
    for (const Paragraph &p : topic.paragraphs) {
        const char *tag = p.font == 1 ? "h1" : "p";
        html += std::string("<") + tag + ">";
        for (const Span &s : p.spans) {
            if (s.target.empty()) {
                html += Escape(s.text);
                continue;
            }
            if (!FindTopic(source, s.target))
                Fail("a jump to an unknown topic: " + s.target);
            html += "<a href=\"" + PageName(s.target) + "\">" + Escape(s.text) + "</a>";
        }
        html += std::string("</") + tag + ">\r\n";
    }
    return html + "</body>\r\n</html>\r\n";
}

std::string Contents(const HelpSource &source)
{
    std::string hhc =
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<html>\r\n<body>\r\n"
        "<object type=\"text/site properties\"></object>\r\n<ul>\r\n";
    for (const Topic &t : source.topics)
        hhc += "<li><object type=\"text/sitemap\">"
               "<param name=\"Name\" value=\"" + Escape(t.title) + "\">"
               "<param name=\"Local\" value=\"" + PageName(t.context) + "\"></object>\r\n";
    return hhc + "</ul>\r\n</body>\r\n</html>\r\n";
}

/* A window's place, given in 1024ths of the screen, in pixels of a
 * 1024 x 768 screen: [left,top,right,bottom]. */
std::string WindowRect(const Window &w)
{
    char rect[64];
    std::snprintf(rect, sizeof(rect), "[%d,%d,%d,%d]", w.x, w.y * 768 / 1024,
                  w.x + w.width, (w.y + w.height) * 768 / 1024);
    return rect;
}

std::string Project(const HelpSource &source, const std::string &name,
                    const std::string &language)
{
    const std::string home = PageName(source.topics.front().context);
    std::string hhp = "[OPTIONS]\r\n"
                      "Compatibility=1.1 or later\r\n"
                      "Compiled file=" + name + ".CHM\r\n"
                      "Contents file=" + name + ".hhc\r\n"
                      "Default topic=" + home + "\r\n"
                      "Default Window=main\r\n"
                      "Display compile progress=No\r\n"
                      "Language=" + language + "\r\n"
                      "Title=" + source.title + "\r\n\r\n";

    /* The contents open in the window "main", on the left of the screen
     * beside the secondary windows: the contents tree (200 pixels wide)
     * beside the page, synchronised to the page shown, with the buttons to
     * hide the tree, go back and print. Each window of the source shows
     * its one topic alone, as a secondary window of the .HLP does. */
    hhp += "[WINDOWS]\r\n"
           "main=\"" + source.title + "\",\"" + name + ".hhc\",,\"" + home + "\",\"" + home
           + "\",,,,,0x120,200,0x2006,[20,20,600,560],,,,,,,0\r\n";
    for (const Window &w : source.windows)
        hhp += w.name + "=\"" + w.caption + "\",,,\"" + home + "\",\"" + home
               + "\",,,,,0x0,,0x0," + WindowRect(w) + ",,,,,,,0\r\n";
    hhp += "\r\n";

    hhp += "[FILES]\r\n";
    for (const Topic &t : source.topics)
        hhp += PageName(t.context) + "\r\n";

    hhp += "\r\n[MAP]\r\n";
    for (const Topic &t : source.topics)
        if (t.number >= 0)
            hhp += "#define " + t.context + " " + std::to_string(t.number) + "\r\n";

    hhp += "\r\n[ALIAS]\r\n";
    for (const Topic &t : source.topics)
        if (t.number >= 0)
            hhp += t.context + "=" + PageName(t.context) + "\r\n";
    return hhp;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        Fail("usage: chmproject source.txt folder NAME LANGUAGE-ID");
    const HelpSource source = ReadSource(argv[1]);
    const std::string folder = std::string(argv[2]) + "/";
    const std::string name = argv[3];

    for (const Topic &t : source.topics)
        WriteFile(folder + PageName(t.context), Page(source, t));
    WriteFile(folder + name + ".hhc", Contents(source));
    WriteFile(folder + name + ".hhp", Project(source, name, argv[4]));
    return 0;
}
