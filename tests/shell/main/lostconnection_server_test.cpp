// The program's windows after the server stopped under them: no editor opens, whichever
// way it is opened.
#include <QAction>
#include <QRandomGenerator>
#include <QTreeView>
#include <optional>
#include <utility>
#include <vector>

#include "dm/dm.h"
#include "fb/connection.h"
#include "fb/error.h"
#include "fb/transaction.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "schedule/bogritem.h"
#include "shell/kit/treehelpers.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgshowbolist.h"
#include "shell/shellfixture.h"
#include "support/fbserver.h"
#include "support/testcore.h"
#include "views/base/editrunner.h"
#include "views/people/absencedays.h"
#include "views/schedule/grtooedit.h"
#include "views/security/sysuserdlg.h"

namespace qor {
namespace {

using vix::opf::IBaseBO;

// A program database on a private server of its own (each test stops it): a position, a
// person, a contract with an annex, a work type and a shift; the administrator connected.
class LostConnection : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    VIX_REQUIRE_SERVER(why);
    password = QStringLiteral("lost'%1").arg(QRandomGenerator::system()->generate());
    const QString database = vix::test::CreateProgramDatabase(server, QStringLiteral("lost.fdb"), password);
    {
      auto att = vix::fb::Attachment::attach(server.params(QStringLiteral("lost.fdb")));
      vix::fb::Transaction tr(*att);
      for (const char* sql : {
               "INSERT INTO TAB_Amet (UID, Name) VALUES (801, 'Kokk')",
               "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (901, 'Anu', 'Aas')",
               "INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (911, 901, 'L1', 45292)",
               "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Alates) VALUES (921, 911, 801, 45292)",
               "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (305, 'Päev', 7, 'F', 'T', 'F')",
               "INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
               "VALUES (951, 911, 45293, 480, 480, 305)",
           })
        vix::fb::executeImmediate(tr, QString::fromUtf8(sql));
      tr.commit();
    }
    conn = std::make_shared<TVIXFBUIBDB>(database);
    QString error;
    ASSERT_TRUE(conn->Connect(QStringLiteral("ZOVARERO"), password, error, {})) << error.toStdString();
    dm = conn->DataManager();
    userSession.DataManager = dm;
  }
  void TearDown() override {
    // The editors the test program had before (another test may have left its own).
    for (auto& [id, editor] : kept) {
      UnregisterEditorClass(id);
      if (editor) RegisterEditorClass(id, *editor);
    }
    userSession.DataManager = nullptr;
    dm.reset();
    if (conn) conn->Disconnect();
    WindowTest::TearDown();
  }
  // A dialog that closes with Cancel.
  struct TCancelled : IBOEditDialog {
    void SetIsReadOnly(bool) override {}
    void SetCheckOnOK(bool) override {}
    void SetSaveOnOK(std::function<bool()>) override {}
    void SetOKCaption(const QString&) override {}
    bool Execute() override { return false; }
  };
  // Counts the dialogs of the class's editor until the test ends.
  void CountEditorOf(int classId) {
    const TBOEditorClass* before = test::TestEditors().Find(classId);
    kept.emplace_back(classId, before ? std::optional<TBOEditorClass>(*before) : std::nullopt);
    UnregisterEditorClass(classId);
    RegisterEditorClass(classId, CountingEditor());
  }
  // An editor whose dialogs are counted.
  TBOEditorClass CountingEditor() {
    return TBOEditorClass{QStringLiteral("TFDlgCountedWnd"),
                          [this](const IBaseBO&) -> std::unique_ptr<IBOEditDialog> {
                            ++made;
                            return std::make_unique<TCancelled>();
                          },
                          nullptr};
  }
  static QString Lost() { return QString::fromUtf8(vix::fb::kConnectionLostText); }

  vix::test::FbServer server;
  const QString why = server.start();
  QString password;
  std::shared_ptr<TVIXFBUIBDB> conn;
  std::shared_ptr<TDataMngrFireBirdUIB> dm;
  int made = 0;
  std::vector<std::pair<int, std::optional<TBOEditorClass>>> kept;
};

// Every way an editor opens says the connection is closed and makes no dialog: a loaded
// object, which it would read again, an object changed and not saved and a new one, which
// need no read, through the common runner and the editors' own.
TEST_F(LostConnection, NoEditorOpens) {
  CountEditorOf(cid::IBOIsik);
  CountEditorOf(cid::IBOAmet);
  const TEditContext edit{*dm, *questions};
  const TBOEditorClass editor = CountingEditor();
  // What the user has open before the server stops: the position register, a person read,
  // a position changed and not saved, his own user and a shift of the month.
  TFDlgShowBOListWnd positions;
  SetupRegisterList(positions, cid::IBOAmet);
  positions.show();
  ASSERT_TRUE(SpinUntil([&] { return positions.IsInitialized(); }));
  QCoreApplication::processEvents();
  const auto person = vix::opf::GetBOOf<TBOIsik>(*dm, 901);
  ASSERT_EQ(person->Perenimi(), QStringLiteral("Aas"));
  const auto changed = vix::opf::GetBOOf<TBOAmet>(*dm, 801);
  changed->Name.Set(QStringLiteral("Peakokk"));
  const auto user = dm->CurrentUser();
  (void)user->UserName();
  const auto item = vix::opf::GetBOOf<TBOGraafikuItem>(*dm, 951);
  ASSERT_EQ(item->Kestus(), 480);
  server.stop();

  struct Case {
    const char* path;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"EditBO of a loaded person", [&] { EditBO(editor, person, false, edit); }},
      {"EditBO of a changed position", [&] { EditBO(editor, changed, false, edit); }},
      {"EditBOEx of a loaded person", [&] { EditBOEx(editor, person, true, {}); }},
      {"EditBOEx of a new person", [&] { EditBOEx(editor, vix::opf::NewBOOf<TBOIsik>(*dm), true, {}); }},
      {"AddNewBO",
       [&] {
         IBaseBO added;
         AddNewBO(vix::opf::BOClassGUID(cid::IBOIsik), added, edit);
       }},
      {"the user's editor", [&] { EditSysUser(editor, user, false, edit); }},
      {"the absence editor", [&] { EditAbsence(editor, vix::opf::NewBOOf<TBOPuhkus>(*dm), false, edit); }},
      {"the shift's editor", [&] { EditGrToo(editor, item, false, edit); }},
      {"the new shift's editor",
       [&] { EditNewGrItem(editor, vix::opf::NewBOOf<TBOGraafikuItem>(*dm), nullptr, edit); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      c.open();
      ADD_FAILURE() << "opened";
    } catch (const vix::Exception& e) {
      EXPECT_TRUE(e.message().startsWith(Lost())) << e.message().toStdString();
    }
    EXPECT_EQ(made, 0);
  }
  // The loaded person keeps what it showed (no blank row): the connection was asked first.
  EXPECT_EQ(person->GetState(), vix::opf::boData);
  EXPECT_EQ(person->Perenimi(), QStringLiteral("Aas"));
  // "Muuda" in the register window: the message, and no dialog.
  FocusBO(positions.VTList, changed);
  positions.UpdateActions();
  ASSERT_TRUE(positions.ActEdit->isEnabled());
  positions.ActEdit->trigger();
  EXPECT_EQ(made, 0);
  ASSERT_EQ(questions->errors.size(), 1);
  EXPECT_TRUE(questions->errors.front().startsWith(Lost())) << questions->errors.front().toStdString();
}

}  // namespace
}  // namespace qor
