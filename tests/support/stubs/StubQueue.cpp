/*
 * Implements the queue and record files that StubQueue.h describes. nextAnswer takes lines off the
 * queue by rewriting the file without its first line. It runs each "!" line as a bus call before
 * it moves on to the next line. record appends one escaped, TAB-joined line per call. escape and
 * unescape undo each other for the four escaped characters, so a field that holds a TAB or a
 * newline keeps one field's place in either file.
 */
#include "StubQueue.h"

#ifdef ZOLVI_STUB_BUS_CALLS
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace stub {

std::string escape(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

std::string unescape(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end is kept as it is. An unknown escape such as \x gives x and
        // drops the backslash.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

// Every TAB separates two fields, so a trailing empty field is kept; an empty line has none.
static std::vector<std::string> splitFields(const std::string &line)
{
    std::vector<std::string> fields;
    if (line.empty())
        return fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(unescape(line.substr(start, tab - start)));
    fields.push_back(unescape(line.substr(start)));
    return fields;
}

namespace {

// Runs one automation call from another process while an event loop of this one spins.
void runBusCall(const std::vector<std::string> &fields)
{
#ifdef ZOLVI_STUB_BUS_CALLS
    const char *caller = std::getenv("ZOLVI_STUB_CALLER");
    QStringList args;
    for (size_t i = 1; i < fields.size(); ++i)
        args << QString::fromStdString(fields[i]);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(QString::fromLocal8Bit(caller ? caller : ""), args);
    // exec() runs only while the child still runs, since a quit() sent before exec() would not end
    // the loop. With ZOLVI_STUB_CALLER unset the empty program name never starts, and the line is
    // recorded with empty output.
    if (process.waitForStarted(30000) && process.state() != QProcess::NotRunning)
        loop.exec();
    std::vector<std::string> line{"BusCall"};
    line.insert(line.end(), fields.begin() + 1, fields.end());
    // The output channels are merged, so the last field holds what the call printed on stdout and
    // stderr, trimmed.
    line.push_back(process.readAll().trimmed().toStdString());
    record(line);
#else
    record({"BusCall", "not supported by this stub", fields.size() > 1 ? fields[1] : std::string()});
#endif
}

std::vector<std::string> takeFirstLine(const char *path)
{
    // A missing file reads as an empty queue, and the rewrite below then creates it empty. getline
    // strips only "\n", so a "\r" from CRLF stays in the last field.
    std::ifstream in(path, std::ios::binary);
    std::string first, rest, line;
    bool haveFirst = false;
    while (std::getline(in, line)) {
        if (!haveFirst) {
            first = line;
            haveFirst = true;
        } else {
            rest += line + "\n";
        }
    }
    in.close();
    // Every kept line is written back with "\n", so a last line that had no newline gains one.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << rest;
    return splitFields(first);
}

} // namespace

std::vector<std::string> nextAnswer()
{
    const char *path = std::getenv("ZOLVI_STUB_QUEUE");
    if (!path)
        return {};
    // Several "!" lines in a row are all run before an answer is returned. An empty queue returns
    // no fields, and callers read that as all defaults.
    for (;;) {
        std::vector<std::string> fields = takeFirstLine(path);
        if (fields.empty() || fields[0] != "!")
            return fields;
        runBusCall(fields);
    }
}

void record(const std::vector<std::string> &fields)
{
    const char *path = std::getenv("ZOLVI_STUB_RECORD");
    if (!path)
        return;
    // Appends, so lines from successive calls and processes build up in call order.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (size_t i = 0; i < fields.size(); ++i)
        out << (i ? "\t" : "") << escape(fields[i]);
    out << "\n";
}

void replace(char **slot, const std::string &text)
{
    // The old text must be null or come from malloc. The copy includes the terminating NUL.
    std::free(*slot);
    *slot = static_cast<char *>(std::malloc(text.size() + 1));
    std::memcpy(*slot, text.c_str(), text.size() + 1);
}

} // namespace stub
