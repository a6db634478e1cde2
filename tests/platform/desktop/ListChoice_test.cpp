// A list whose chosen line fills a page: keys choose as clicks do, each choice runs once, a click on
// the chosen line runs it again, and Enter activates.
#include "platform/desktop/ListChoice.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "t";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = new QApplication(argc, argv);
    return *instance;
}

struct Step
{
    enum Kind { Key, Click, CurrentOnly, Quietly } kind;
    int value; // the key, or the row
};

struct Case
{
    const char *what;
    int clickedFirst; // the row clicked before the steps; -1: none
    std::vector<Step> steps;
    QStringList chosen;
    QStringList activated;
};

TEST(ListChoice, KeysChooseAsClicksDoAndEnterActivates)
{
    app();
    const Case cases[] = {
        {"Down chooses the next line", 0, {{Step::Key, Qt::Key_Down}}, {"beta"}, {}},
        {"End and Home", 1, {{Step::Key, Qt::Key_End}, {Step::Key, Qt::Key_Home}}, {"delta", "alfa"}, {}},
        {"a typed letter", 0, {{Step::Key, Qt::Key_G}}, {"gamma"}, {}},
        {"a click on another line chooses it once", 0, {{Step::Click, 2}}, {"gamma"}, {}},
        {"a click on the chosen line chooses it again", 1, {{Step::Click, 1}}, {"beta"}, {}},
        {"a line made current without a selection is not chosen; Space chooses it", -1,
         {{Step::CurrentOnly, 0}, {Step::Key, Qt::Key_Space}}, {"alfa"}, {}},
        {"Enter and the keypad's Enter activate the chosen line", 1,
         {{Step::Key, Qt::Key_Return}, {Step::Click, 3}, {Step::Key, Qt::Key_Enter}}, {"delta"}, {"beta", "delta"}},
        {"Enter without a chosen line does nothing", -1, {{Step::Key, Qt::Key_Enter}}, {}, {}},
        // The page shows the line it chose itself (a new entry, a failed load put back): a key back to
        // the line chosen before chooses it.
        {"a key after a line chosen quietly by the program", 0,
         {{Step::Key, Qt::Key_Down}, {Step::Quietly, 2}, {Step::Key, Qt::Key_Up}}, {"beta", "beta"}, {}},
        {"a click after a line chosen quietly by the program chooses once", 1,
         {{Step::Quietly, 2}, {Step::Click, 1}}, {"beta"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QListWidget list;
        list.addItems({"alfa", "beta", "gamma", "delta"});
        list.resize(200, 200);
        list.show();
        QStringList chosen, activated;
        zolvi::FollowListChoice(&list, {[&](QListWidgetItem *item) { chosen << item->text(); },
                                        [&](QListWidgetItem *item) { activated << item->text(); }});
        const auto at = [&list](int row) { return list.visualItemRect(list.item(row)).center(); };
        if (c.clickedFirst >= 0)
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at(c.clickedFirst));
        chosen.clear();
        for (const Step &s : c.steps) {
            switch (s.kind) {
            case Step::Key:
                QTest::keyClick(&list, Qt::Key(s.value));
                break;
            case Step::Click:
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at(s.value));
                break;
            case Step::CurrentOnly:
                list.selectionModel()->setCurrentIndex(list.model()->index(s.value, 0), QItemSelectionModel::NoUpdate);
                break;
            case Step::Quietly: {
                const QSignalBlocker quiet(&list);
                list.setCurrentRow(s.value);
                break;
            }
            }
        }
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(activated, c.activated);
    }
}

} // namespace
