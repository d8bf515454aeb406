#pragma once
#include <QAbstractButton>
#include <QString>
#include <QTest>

#include "opf/guid.h"
#include "shell/edits/boedit.h"
#include "shell/main/editors.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/testcore.h"

namespace qor::test {

// An edit dialog test over the test program's database that `Db` answers: the windows'
// session is the administrator's session `s` on it, with the edit dialogs and the program's
// editors installed; objects read back from the database, editor classes, SQL answers and
// button clicks.
template <vix::test::TestDatabase& (*Db)()>
class EditDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = s.dm;
    InstallEditDialogs(context);
    RegisterProgramEditors(TestEditors());
  }
  static QString Sql(const char* sql) { return Db().queryText(QString::fromUtf8(sql)); }
  vix::opf::IBaseBO Stored(int classId, int id) {
    vix::opf::IBaseBO bo;
    s.dm->GetBO(vix::opf::BOClassGUID(classId), id, bo);
    return bo;
  }
  static const TBOEditorClass& Editor(int classId) { return *EditorClassForBO(vix::opf::BOClassGUID(classId)); }
  static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

  SessionOn<Db> s;
};

}  // namespace qor::test
