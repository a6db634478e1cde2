#pragma once
// What the fuzz harnesses share: an offscreen application object, a scratch file for readers that
// take a path, and a reader of steering bytes.
#include "platform/errors/Errors.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// Each harness defines this; libFuzzer or the replay program calls it once per input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace zolvi::fuzz {

// Creates the QApplication once (offscreen unless a platform is set).
void ensureApplication();

// Writes the bytes over the harness's scratch file "input<suffix>" and answers its path.
QString scratchFile(const uint8_t *data, size_t size, const QString &suffix = QString());

// Leading bytes steer a harness (which operation, which extension); the rest is its text.
class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    // The next steering byte, 0 when none is left.
    uint8_t take()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }
    const uint8_t *data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    const uint8_t *m_data;
    size_t m_size;
};

// Stops the run with a message when a property of the code under test does not hold.
[[noreturn]] void fail(const char *what, const QString &detail = QString());

// A tree reader and writer of a configuration file: what the reader gives is written and read
// again. (The file format has no escapes, so a value holding a quote or ">" cannot come back
// unchanged; only that the round trip runs is checked.)
template<typename Load, typename Save>
void writeAndReadAgain(const QString &path, Load load, Save save)
{
    try {
        const QString written = scratchFile(nullptr, 0, QStringLiteral(".written"));
        save(load(path), written);
        (void)load(written);
    } catch (const Error &) {
    }
}

} // namespace zolvi::fuzz
