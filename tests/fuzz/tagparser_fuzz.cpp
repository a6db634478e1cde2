// The tag parser: walks and edits arbitrary text. Leading bytes choose a list of operations.
#include "FuzzSupport.h"

#include "app/config/TagParser.h"
#include "platform/text/Cp1250.h"

using namespace zolvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    // Sixteen take() calls pick the operations, and the rest of the input becomes the text.
    uint8_t ops[16];
    for (uint8_t &op : ops)
        op = in.take();
    // Decoding as CP1250 turns any byte sequence into text, so every input reaches the parser.
    const QString text = Cp1250::decode(reinterpret_cast<const char *>(in.data()), qsizetype(in.size()));

    THtmlParser parser;
    parser.SetText(text);
    // A full walk in each direction ends within one step per character.
    for (bool forward : {true, false}) {
        // One step per character plus two of slack; more steps than that counts as a walk that
        // never ends.
        const qsizetype bound = parser.Text().size() + 2;
        qsizetype steps = 0;
        while (forward ? parser.NextTag() : parser.PrevTag())
            if (++steps > bound)
                fuzz::fail(forward ? "NextTag does not end" : "PrevTag does not end", text);
        // The backward walk starts from the end, where GotoEnd has put the parser.
        if (forward)
            parser.GotoEnd();
    }
    parser.GotoBeginning();
    for (uint8_t op : ops) {
        // piece is the first op % 8 characters, 0 to 7; for example op = 23 gives 7 characters and
        // case 3, RemoveTag.
        const QString piece = text.left(op % 8);
        // op % 10 picks one of ten operations; 9 falls to default, which drops the first parameter
        // of the current tag if it has one.
        switch (op % 10) {
        case 0: parser.NextTag(); break;
        case 1: parser.PrevTag(); break;
        case 2: parser.GotoEnd(); break;
        case 3: parser.RemoveTag(); break;
        case 4: parser.InsertText(piece); break;
        case 5: parser.SetTextBetween(piece); break;
        case 6:
            if (TTag *tag = parser.Tag())
                tag->SetName(piece);
            break;
        case 7:
            if (TTag *tag = parser.Tag())
                tag->Params().Add(piece);
            break;
        case 8: {
            TTag tag;
            tag.SetText(piece);
            parser.InsertTag(tag);
            break;
        }
        default:
            if (TTag *tag = parser.Tag(); tag && tag->Params().Count() > 0)
                tag->Params().Delete(0);
            break;
        }
        // After each operation the current tag must lie inside the text: TagStart counts from 1
        // and the last character is start + length - 1, so "<a>" gives start 1, length 3, last 3,
        // which is not past size 3.
        if (TTag *tag = parser.Tag()) {
            const int start = parser.TagStart(), length = parser.TagLength();
            if (start < 1 || length < 2 || start + length - 1 > parser.Text().size())
                fuzz::fail("the current tag lies outside the text", parser.Text());
            (void)tag->Text();
        }
    }
    return 0;
}
