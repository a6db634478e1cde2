#pragma once
// One QApplication for the whole test program (widgets need it).
class QApplication;

namespace zolvi::test {
QApplication &app();
}
