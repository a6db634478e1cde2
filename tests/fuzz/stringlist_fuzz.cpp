// String lists from arbitrary bytes: loading, the text forms and sorting.
#include "FuzzSupport.h"

#include "platform/text/StringList.h"

using namespace zolvi;

// Only the absence of crashes and the three checks below count as results; the function always
// returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The fuzz bytes go to fuzz::scratchFile, and LoadFromFile reads the path it returns.
    const QString path = fuzz::scratchFile(data, size, QStringLiteral(".txt"));
    StringList lines;
    lines.LoadFromFile(path);

    StringList again;
    // Text() fed back through SetText must give the same lines that were loaded.
    again.SetText(lines.Text());
    if (again.toStringList() != lines.toStringList())
        fuzz::fail("Text does not read back");

    StringList comma;
    // The first CommaText pass may change the lines, so the check compares the second pass with
    // the first, not with the loaded lines.
    comma.SetCommaText(lines.CommaText());
    StringList commaAgain;
    commaAgain.SetCommaText(comma.CommaText());
    if (commaAgain.toStringList() != comma.toStringList())
        fuzz::fail("CommaText does not read back", lines.CommaText());

    // These lookups only have to return; their results are discarded.
    for (int i = 0; i < lines.Count(); ++i) {
        (void)lines.Values(lines.Names(i));
        (void)lines.ValueFromIndex(i);
    }
    lines.SetDuplicates(dupIgnore);
    lines.SetSorted(true);
    // Find writes the position into index, which is not checked; only finding each line counts.
    int index = 0;
    for (int i = 0; i < lines.Count(); ++i)
        if (!lines.Find(lines.Strings(i), index))
            fuzz::fail("a line of a sorted list is not found", lines.Strings(i));
    return 0;
}
