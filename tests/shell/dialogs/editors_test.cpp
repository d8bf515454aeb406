// The program's editors: one explicit call registers every edit dialog the program links,
// and every edit dialog class of the window sources is in its table.
#include "shell/dialogs/editors.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "opf/guid.h"

namespace qor {
namespace {

// The classes of the window sources that derive from the edit dialog base.
QSet<QString> EditDialogClassesOfTheSources() {
  QSet<QString> found;
  int headers = 0;
  const QRegularExpression derived(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+TFBaseBODlgWnd\b)"));
  QDirIterator it(QStringLiteral(QOR_SHELL_SOURCE_DIR), {QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    ++headers;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    for (auto m = derived.globalMatch(text); m.hasNext();) found << m.next().captured(1);
  }
  // A wrong source folder would find nothing and prove nothing.
  EXPECT_GT(headers, 0) << "no window headers under " << QOR_SHELL_SOURCE_DIR;
  return found;
}

TEST(ProgramEditors, TheRegistryHoldsEveryEditorTheProgramLinks) {
  RegisterProgramEditors();
  RegisterProgramEditors();  // again: nothing changes
  QSet<QString> registered;
  for (const TProgramEditor& e : ProgramEditors()) {
    const TBOEditorClass* held = EditorClassForBO(vix::opf::BOClassGUID(e.ClassId));
    ASSERT_NE(held, nullptr) << e.ClassId;
    EXPECT_EQ(held->Name, e.Make().Name) << e.ClassId;
    registered << held->Name;
  }
  const QSet<QString> dialogs = EditDialogClassesOfTheSources();
  for (const QString& dialog : dialogs)
    EXPECT_TRUE(registered.contains(dialog)) << dialog.toStdString() << " is not in the program's editor table";
}

}  // namespace
}  // namespace qor
