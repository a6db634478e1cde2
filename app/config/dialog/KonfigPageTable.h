#pragma once
// The pages of the configuration dialog: node text and the function that builds the page, in the
// order of the page book. A page that holds changes for OK also implements KonfigPage.
#include <QString>
#include <QWidget>

#include <array>

namespace zolvi {

class KonfigModel;

struct KonfigPageDef
{
    const char *caption; // the node text of the page tree ("Widok")
    QWidget *(*make)(KonfigModel &model);
};

constexpr int KonfigPageCount = 10;
const std::array<KonfigPageDef, KonfigPageCount> &konfigPages();

// Node texts whose pages write at OK before and after the INI files.
inline const char *const KonfigMenuPage = "Menu";
inline const char *const KonfigToolbarPage = "Paski narzędziowe";

} // namespace zolvi
