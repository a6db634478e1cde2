#pragma once
// What the generator window asks of the editor (its automation object `Host`).
#include <QString>

namespace zolvi::tessan {

class FormHost
{
public:
    virtual ~FormHost() = default;
    // Program_GetPath: the editor's program folder with its trailing separator.
    virtual QString programPath() = 0;
    // Program_SpecialString: a function registered with the editor; 1 when `value` holds its answer.
    virtual int specialString(const QString &funcName, const QString &text, QString &value) = 0;
    // UI_GetBoolean: 1 when the user chose the first button.
    virtual int getBoolean(const QString &question, const QString &button1, const QString &button2) = 0;
};

} // namespace zolvi::tessan
