// "Kustuta" on a register row that other data still use: the user reads which object and
// what uses it, in words, the row stays in the database and in the window, and the
// database's own text (constraint, statement) goes to the log only.
#include <gtest/gtest.h>

#include <QAction>
#include <QTreeView>

#include "dm/errors.h"
#include "model/ids.h"
#include "opf/persistentbo.h"
#include "opf/rowgone.h"
#include "shell/kit/treehelpers.h"
#include "shell/main/editors.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgcategorisedbolist.h"
#include "shell/pickers/dlgshowbolist.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/testcore.h"
#include "views/base/registertables.h"

namespace qor {
namespace {

using vix::opf::IBaseBO;

// Rows and what uses each: a typical-day category with a typical day, a template category
// with a template, an analytics class with a code a work type asks, a subunit and a
// position of an annex, an hour kind of a work-hours method's day part, a pay type of a
// work type, a calendar of a norm-hour method.
vix::test::TestDatabase& InUseDb() {
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (700, 'Üldine');
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (701, 'Hommik', 700);
INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (710, 'Vahetustega');
INSERT INTO TAB_Tyypgraafik (UID, Nimi, Category, Paevi, Flags) VALUES (711, 'Kaks päeva', 710, 2, 0);
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (720, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (721, 'Ehitus', 'E', 720);
INSERT INTO TAB_Tasuliik (UID, Name, ExtID) VALUES (760, 'Põhipalk', 'PP');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Tasuliik, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (730, 'Töö', 'T', 760, 0, 'F', 'T', 'F', -1, 0);
INSERT INTO TAB_TooliigiAnalyytika (Tooliik, AnalKood) VALUES (730, 721);
INSERT INTO TAB_Allyksus (UID, Name) VALUES (740, 'Kontor');
INSERT INTO TAB_Amet (UID, Name) VALUES (770, 'Kokk');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (400, 'Mari', 'Maasikas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (500, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Allyksus, Amet) VALUES (600, 500, 45292, 740, 770);
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (750, 'Päevatunnid', 'PT');
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (751, 'Ööpäev', 1, 'T');
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (752, 751, 750, 360, 960);
INSERT INTO TAB_Kalender (UID, Name) VALUES (780, 'Eesti');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender) VALUES (781, 'Kalendri järgi', 780);
)sql")});
  return db;
}
using InUseSession = test::SessionOn<InUseDb>;

// The log lines written while it lives.
struct TLogLines {
  TLogLines() : before(qInstallMessageHandler(Collect)) { lines().clear(); }
  ~TLogLines() { qInstallMessageHandler(before); }
  static QStringList& lines() {
    static QStringList collected;
    return collected;
  }
  static void Collect(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
  QtMessageHandler before;
};

class RowsInUse : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = s.dm;
    InstallEditDialogs(context);
    RegisterProgramEditors(qor::test::TestEditors());
  }
  InUseSession s;
};

TEST_F(RowsInUse, ADeleteOfARowOthersUseSaysWhatUsesItAndKeepsTheRow) {
  struct Case {
    const char* what;
    int windowClass;  // the register window's class; a categorised one shows its categories
    int classId, id;  // the row deleted
    const char* table;
    const char* users;  // what the words name as using it
  };
  const Case cases[] = {
      {"Tüüppäevad: a category", cid::IBOTyyppaev, cid::IBOTyypaevaKategooria, 700, "TAB_TyypPCategory", "Tüüppäev"},
      {"Tüüpgraafikud: a category", cid::IBOTyypgraafik, cid::IBOTyypgraafikuCategory, 710, "TAB_TyypGrCategory",
       "Tüüpgraafik"},
      {"Analüütikakoodid: a class heading", cid::IBOAnalyytikaKood, cid::IBOAnalyytikaKlass, 720, "TAB_AnalKlass",
       "Analüütikakood"},
      {"Analüütikakoodid: a code a work type asks", cid::IBOAnalyytikaKood, cid::IBOAnalyytikaKood, 721, "TAB_AnalKood",
       "Tööliik"},
      {"Analüütikaklassid", cid::IBOAnalyytikaKlass, cid::IBOAnalyytikaKlass, 720, "TAB_AnalKlass", "Analüütikakood"},
      {"Allüksused", cid::IBOAllyksus, cid::IBOAllyksus, 740, "TAB_Allyksus", "Töölepingu lisa"},
      {"Ametid", cid::IBOAmet, cid::IBOAmet, 770, "TAB_Amet", "Töölepingu lisa"},
      {"Töötundide liigid", cid::IBOTootundideLiik, cid::IBOTootundideLiik, 750, "TAB_TooHLiik", "Tööpäeva osa"},
      {"Tasuliigid", cid::IBOTasuliik, cid::IBOTasuliik, 760, "TAB_Tasuliik", "Tööliik"},
      {"Kalendrid", cid::IBOKalender, cid::IBOKalender, 780, "TAB_Kalender", "Normtundide meetod"},
  };
  QString first;  // the words of the first case, the issue's
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    questions->errors.clear();
    questions->confirms.clear();
    questions->answer = true;
    std::shared_ptr<TFDlgShowBOListWnd> w;
    if (IsCategorisedClass(c.windowClass)) {
      auto categorised = std::make_shared<TFDlgCategorisedBOListWnd>(CategoryClassOf(c.windowClass));
      SetupRegisterList(*categorised, c.windowClass);
      categorised->ListProvider = nullptr;
      w = categorised;
    } else {
      w = std::make_shared<TFDlgShowBOListWnd>();
      SetupRegisterList(*w, c.windowClass);
    }
    ShownWindow(w);
    IBaseBO bo;
    ASSERT_TRUE(s.dm->GetBO(vix::opf::BOClassGUID(c.classId), c.id, bo));
    w->VTList->expandAll();
    FocusBO(w->VTList, bo);
    w->UpdateActions();
    ASSERT_TRUE(w->ActDelete->isEnabled());
    const QString name = vix::opf::NameForMessage(*std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo));
    QStringList log;
    {
      TLogLines lines;
      w->ActDelete->trigger();
      log = TLogLines::lines();
    }
    EXPECT_EQ(questions->confirms.size(), 1);
    ASSERT_EQ(questions->errors.size(), 1) << questions->errors.join(u'\n').toStdString();
    EXPECT_EQ(questions->errors.front(), RowInUseText(name, QString::fromUtf8(c.users)));
    if (first.isEmpty()) first = questions->errors.front();
    for (const char* technical : {"INTEG", "FOREIGN", "DELETE", "UID", "OID", "TAB_"})
      EXPECT_FALSE(questions->errors.front().contains(QString::fromLatin1(technical)))
          << questions->errors.front().toStdString();
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("FOREIGN KEY"))) << log.join(u'\n').toStdString();
    EXPECT_EQ(InUseDb().queryInt(
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UID = %2").arg(QString::fromLatin1(c.table)).arg(c.id)),
              1);
    EXPECT_TRUE(FindNodeOfBO(w->VTList, bo).isValid()) << "the row left the window";
    w->close();
  }
  EXPECT_EQ(first, QStringLiteral("Objekti Tüüppäeva kategooria \"Üldine\" ei saa kustutada, sest seda kasutavad veel "
                                  "teised andmed (Tüüppäev). Midagi ei kustutatud."));
}

}  // namespace
}  // namespace qor
