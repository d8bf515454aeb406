// The program's editors: one explicit call registers every edit dialog the program links,
// and every edit dialog class of the window sources is in its table.
#include "shell/main/editors.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "opf/guid.h"
#include "support/testcore.h"

namespace qor {
namespace {

// The bases of several editors that no class is edited by alone, and the template-schedule
// day's dialog, which its template's dialog opens on a list of items (no object of its own).
const QSet<QString> kEditorBases{QStringLiteral("TFDlgTooHItemWnd"), QStringLiteral("TFBaseChildListDlgWnd"),
                                 QStringLiteral("TFBaseTooHItemsDlgWnd"), QStringLiteral("TFDlgTyypGrPaevWnd")};

// The classes of the window sources that derive, directly or through another, from the edit
// dialog base, but for the editor bases.
QSet<QString> EditDialogClassesOfTheSources() {
  QMap<QString, QString> baseOf;
  int headers = 0;
  const QRegularExpression derived(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+)\b)"));
  QDirIterator it(QStringLiteral(QOR_SHELL_SOURCE_DIR), {QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    ++headers;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    for (auto m = derived.globalMatch(text); m.hasNext();) {
      const auto match = m.next();
      baseOf.insert(match.captured(1), match.captured(2));
    }
  }
  QSet<QString> found;
  for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
    QString base = it.value();
    for (int depth = 0; depth < 10 && base != QStringLiteral("TFBaseBODlgWnd") && baseOf.contains(base); ++depth)
      base = baseOf.value(base);
    if (base == QStringLiteral("TFBaseBODlgWnd") && !kEditorBases.contains(it.key())) found << it.key();
  }
  // A wrong source folder would find nothing and prove nothing.
  EXPECT_GT(headers, 0) << "no window headers under " << QOR_SHELL_SOURCE_DIR;
  return found;
}

TEST(ProgramEditors, TheRegistryHoldsEveryEditorTheProgramLinks) {
  RegisterProgramEditors(qor::test::TestEditors());
  RegisterProgramEditors(qor::test::TestEditors());  // again: nothing changes
  QSet<QString> registered;
  for (const TProgramEditor& e : ProgramEditors()) {
    const TBOEditorClass* held = EditorClassForBO(vix::opf::BOClassGUID(e.ClassId));
    ASSERT_NE(held, nullptr) << e.ClassId;
    EXPECT_EQ(held->Name, e.Make().Name) << e.ClassId;
    registered << held->Name;
  }
  // The editors only the registers open.
  for (const QString& name : RegisterOnlyEditorNames()) registered << name;
  // The editors other edit dialogs open on their own object.
  for (const QString& name : NestedEditorNames()) registered << name;
  const QSet<QString> dialogs = EditDialogClassesOfTheSources();
  EXPECT_TRUE(dialogs.contains(QStringLiteral("TFDlgGrTooWnd")));  // found through its base
  for (const QString& dialog : dialogs)
    EXPECT_TRUE(registered.contains(dialog)) << dialog.toStdString() << " is not in the program's editor table";
}

}  // namespace
}  // namespace qor
