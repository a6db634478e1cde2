#pragma once
// What a plug-in or library asks of the editor that loaded it: its own file name, a check that it
// runs inside the editor, and the editor's main window.
#include <QApplication>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace zolvi::abi {

// The calling library's own full file name (libraries are built with hidden symbols, so this
// function's address lies in the library that calls it).
inline QString modulePath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&modulePath), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

// Throws unless the library runs inside a program with windows.
inline void requireApplication(const char *libraryName)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw std::runtime_error(std::string(libraryName) +
                                 ": brak okna programu (wtyczka działa tylko w edytorze)");
}

// The editor's main window: the editor writes its handle into Program_SpecialInteger("$",
// "application_handle").
template <class Editor>
QWidget *editorWindow(Editor &host)
{
    int32_t handle = 0;
    host.Program_SpecialInteger(QStringLiteral("$"), QStringLiteral("application_handle"), handle);
    return QWidget::find(WId(quint32(handle)));
}

// Start of a plug-in that offers one function: registers `name` of the given kind ("string" or
// "integer") as an export of the calling library; Start's answer.
template <class Editor>
uint8_t registerOwnFunction(const char *progId, const char *kind, const char *name)
{
    Editor host(QString::fromUtf8(progId ? progId : ""));
    host.Plugins_RegisterFunction(QString::fromLatin1(kind), modulePath(), QString::fromLatin1(name), QString());
    return 1;
}

} // namespace zolvi::abi
