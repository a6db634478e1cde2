// Loading a project file of 10,000 and 200,000 external files, and adding as many at once, into a
// view that shows the two file lists the way the project page does (the shown lines are compared
// with the project's and refilled when they differ); loading a comment that is a long run of "&".
#include "app/project/Project.h"
#include "platform/text/Cp1250.h"
#include "platform/files/PathLayer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zolvi;

namespace {

// Shown, as on the page, so that laying the lines out counts too.
struct Lists
{
    QListWidget autoOpened, external;
    Lists()
    {
        for (QListWidget *list : {&autoOpened, &external}) {
            list->setUniformItemSizes(true);
            list->resize(300, 200);
            list->show();
        }
    }
};

void showLines(QListWidget &list, const QStringList &lines)
{
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.item(i)->text();
    if (shown != lines) {
        list.clear();
        list.addItems(lines);
    }
}

class ListHost : public ProjectHost
{
public:
    ListHost(Lists &lists, TProject *&project) : m_lists(lists), m_project(project) {}
    void projectChanged() override
    {
        if (!m_project)
            return;
        showLines(m_lists.autoOpened, m_project->autoOpenedFiles().toStringList());
        showLines(m_lists.external, m_project->externalFiles().toStringList());
    }

private:
    Lists &m_lists;
    TProject *&m_project;
};

QString projectFile(const QTemporaryDir &dir, int entries)
{
    const QString path = dir.path() + QStringLiteral("/p%1.zpr").arg(entries);
    if (QFile::exists(path))
        return path;
    QString text = QStringLiteral("<!-- Projekt utworzony programem ZOLVI -->\r\n<PROJECT name=\"duży\" version=\"1.0\" "
                                  "directory=\"\" autor=\"\" webadress=\"\" creationdate=\"2024.01.01\" "
                                  "lastmodified=\"2024.01.01\">\r\n<COMMENT>Komentarz</COMMENT>\r\n");
    for (int i = 0; i < entries; ++i)
        text += QStringLiteral("<EXTERNALFILE filename=\"/strony/zasoby/plik%1.html\">\r\n").arg(i);
    text += QStringLiteral("</PROJECT>\r\n");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(Cp1250::encode(text));
    return path;
}

struct Fixture
{
    QTemporaryDir dir;
    Lists lists;
    TProject *project = nullptr;
    std::unique_ptr<TProject> owner;
    Fixture()
    {
        setProgramDir(dir.path() + QLatin1Char('/'));
        QDir(dir.path()).mkpath(QStringLiteral("Projekty"));
        owner = std::make_unique<TProject>(std::make_unique<ListHost>(lists, project));
        project = owner.get();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_LoadProject(benchmark::State &state)
{
    Fixture &f = fixture();
    const int entries = int(state.range(0));
    const QString file = projectFile(f.dir, entries);
    for (auto _ : state) {
        f.project->Close();
        f.project->Load(file);
        QCoreApplication::processEvents();
        if (f.lists.external.count() != entries)
            state.SkipWithError("the list does not show every entry");
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_LoadProject)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AddExternalFiles(benchmark::State &state)
{
    Fixture &f = fixture();
    const int entries = int(state.range(0));
    QStringList files;
    for (int i = 0; i < entries; ++i)
        files << QStringLiteral("/strony/zasoby/plik%1.html").arg(i);
    for (auto _ : state) {
        f.project->Close();
        f.project->AddExternalFiles(files);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_AddExternalFiles)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A project file of an older version whose comment holds a run of "&" with no ";" (400 KB). Each
// "&" looks for its ";" within the longest entity only, so the load grows with the run's length, not
// with its square; a load over one second is reported as an error.
void BM_LoadAmpersandRun(benchmark::State &state)
{
    Fixture &f = fixture();
    const int length = int(state.range(0));
    const QString path = f.dir.path() + QStringLiteral("/amp%1.zpr").arg(length);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write the project file");
        file.write("<PROJECT name=\"a\">\r\n<COMMENT>" + QByteArray(length, '&') + "</COMMENT>\r\n</PROJECT>\r\n");
    }
    for (auto _ : state) {
        f.project->Close();
        QElapsedTimer timer;
        timer.start();
        f.project->Load(path);
        if (timer.elapsed() > 1000)
            state.SkipWithError("the load takes over a second");
        if (f.project->Getcomment().size() != length)
            state.SkipWithError("the comment is not read whole");
    }
    state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(BM_LoadAmpersandRun)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
