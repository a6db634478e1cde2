#pragma once
// The page "Opcje HTML": code-page conversion and the live preview in the simple viewer.
#include <QWidget>

class QCheckBox;

namespace zolvi {

class KonfigModel;

class TOpcjeHtmlPage : public QWidget
{
public:
    explicit TOpcjeHtmlPage(KonfigModel &model);

    QCheckBox *KFHTML_cbPliterki = nullptr;
    QCheckBox *KFHTML_SimpleHTMLPreview = nullptr;
};

QWidget *makeOpcjeHtmlPage(KonfigModel &model);

} // namespace zolvi
