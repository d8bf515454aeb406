#pragma once
// The month wizards' window tests over the wizards' database: a session entered with every
// right, a launch over March 2024, the steps through a wizard's pages, and every wizard.
#include <QCoreApplication>
#include <QDate>
#include <QStackedWidget>
#include <functional>
#include <memory>
#include <vector>

#include "exchange/exportsfixture.h"
#include "lib/intdate.h"
#include "model/bofilter.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/userrights.h"
#include "shell/shellfixture.h"
#include "shell/wizards/basewizard.h"
#include "shell/wizards/dlggettegevusdata.h"
#include "shell/wizards/wizaddtoo.h"
#include "shell/wizards/wizcopygr.h"
#include "shell/wizards/wizdelgr.h"
#include "shell/wizards/wizexpaysum.h"
#include "shell/wizards/wizexpkuusum.h"
#include "shell/wizards/wizexptoohstruct.h"
#include "shell/wizards/wizimpordi.h"
#include "shell/wizards/wizkinnitaplaan.h"
#include "shell/wizards/wizlisatasu.h"
#include "shell/wizards/wizrestoress.h"
#include "shell/wizards/wizsynteesigr.h"
#include "shell/wizards/wiztyypgr.h"
#include "support/shorthand.h"
#include "views/base/mainwndui.h"
#include "views/wizards/gettegevusdata.h"
#include "views/wizards/wizaddtoo.h"
#include "views/wizards/wizardfixture.h"

namespace qor::test {

class WizardWindowTest : public WindowTest {
 protected:
  void Enter(WizardSession& s) {
    userSession.DataManager = s.dm;
    userSession.UserRights = std::make_shared<TUserRights>(RightsOf(AllFlags()));
  }
  static TWizardLaunch March(WizardSession& s, const char* name, int filter) {
    return {QLatin1String(name), vix::test::Day(2024, 3, 1), vix::test::Day(2024, 3, 31),
            vix::opf::GetBOOf<TBOFilter>(*s.dm, filter), [] { return QDate(2024, 4, 10); }};
  }
  static void Show(TFBaseWizardDlgWnd& w) {
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    QCoreApplication::processEvents();
  }
  static void Next(TFBaseWizardDlgWnd& w) {
    w.UpdateStepActions();
    w.ActOK->trigger();
  }

  // The activity data dialog's wizard and model, kept while the dialog lives (after the
  // sessions, so that they go first).
  struct TDataEntryKeep {
    std::unique_ptr<TFDlgWizAddTooWnd> wizard;
    std::unique_ptr<TGetTegevusDataModel> entry;
  };
  struct TWizardRow {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
  };
  // The sessions of every wizard: the wizards' with the people seeded from `base`, the
  // exports' with a stored filter of the code `exportCode`; the data dialog's keep goes first.
  struct TEveryWizardSessions {
    TEveryWizardSessions(int base, const char* exportCode)
        : p(SeedPeople(s, base)), exportFilter(SaveCodeFilter(e, QString::fromLatin1(exportCode))) {}
    WizardSession s;
    TWizardPeople p;
    ExportsSession e;
    int exportFilter;
    TDataEntryKeep keep;
  };
  // Each row's window made and shown in turn, `visit` run on each page that `wanted` takes
  // (none: every page), the page shown first (a step dialog's; another window is its own
  // page); then the window is hidden.
  static void ForEachPage(const std::vector<TWizardRow>& rows,
                          const std::function<void(const TWizardRow& row, QWidget& page)>& visit,
                          const std::function<bool(QWidget& page)>& wanted = nullptr) {
    for (const TWizardRow& row : rows) {
      SCOPED_TRACE(row.name);
      const std::unique_ptr<QDialog> w = row.make();
      w->show();
      ASSERT_TRUE(SpinUntil([&] { return w->isVisible(); }));
      QCoreApplication::processEvents();
      auto* steps = dynamic_cast<TFBaseDlgStepsWnd*>(w.get());
      for (int i = 0; i < (steps ? steps->PCPages->count() : 1); ++i) {
        QWidget* page = steps ? steps->PCPages->widget(i) : w.get();
        if (wanted && !wanted(*page)) continue;
        if (steps && steps->CurrentPage() != page) {
          steps->PCPages->setCurrentWidget(page);
          steps->PageShown(page, true);
          QCoreApplication::processEvents();
        }
        visit(row, *page);
      }
      w->hide();
    }
  }
  // Every wizard and step dialog, each made anew by its row: the month wizards over the
  // wizards' session (March 2024), the exports over the exports' session and its filter, and
  // last the activity data dialog asking every field of both contracts behind its wizard.
  std::vector<TWizardRow> EveryWizard(TEveryWizardSessions& sessions) {
    WizardSession& s = sessions.s;
    const TWizardPeople& p = sessions.p;
    ExportsSession& e = sessions.e;
    const int exportFilter = sessions.exportFilter;
    TDataEntryKeep& keep = sessions.keep;
    const auto month = [this, &s, &p](const char* name) {
      Enter(s);
      return March(s, name, p.filter);
    };
    const auto exporting = [this, &e, exportFilter](const char* name, vix::TIntDate first, vix::TIntDate last) {
      userSession.DataManager = e.dm;
      return TWizardLaunch{QLatin1String(name), first, last, vix::opf::GetBOOf<TBOFilter>(*e.dm, exportFilter),
                           [] { return QDate(2024, 3, 15); }};
    };
    const auto day = [](int d) { return vix::test::Day(2024, 3, d); };
    return {
        {"KinnitaPlaan", [=] { return std::make_unique<TFDlgWizKinnitaPlaanWnd>(month("mmiGrPlaan")); }},
        {"DelGr", [=] { return std::make_unique<TDlgWizDelGrWnd>(month("mmiDelGr")); }},
        {"RestoreSnapshot", [=] { return std::make_unique<TDlgWizRestoreSnapshotWnd>(month("mmiRestoreSS")); }},
        {"AddToo", [=] { return std::make_unique<TFDlgWizAddTooWnd>(month("mmiAddTooWiz")); }},
        {"TyypGr", [=] { return std::make_unique<TFDlgWizTyypGrWnd>(month("mmiTyypGrGr")); }},
        {"TyypGrJatka", [=] { return std::make_unique<TFDlgWizTyypGrJatkaWnd>(month("mmiTyypGrNM")); }},
        {"SynteesiGr", [=] { return std::make_unique<TDlgWizSynteesiGrWnd>(month("mmiSynteesiGr")); }},
        {"Lisatasu",
         [=, this, &s] {
           Enter(s);
           return std::make_unique<TFDlgWizLisatasuWnd>(TWizardLaunch{QStringLiteral("mmiWizLisatasu"), day(5), day(5),
                                                                      vix::opf::GetBOOf<TBOFilter>(*s.dm, p.filter),
                                                                      [] { return QDate(2024, 4, 10); }});
         }},
        {"CopyGr",
         [=, this, &s] {
           Enter(s);
           return std::make_unique<TDlgWizCopyGrWnd>(day(10), vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, p.lisaB));
         }},
        {"Impordi",
         [this, &s] {
           Enter(s);
           return std::make_unique<TFDlgImpordiWnd>(TWizardLaunch{QStringLiteral("misImport"), vix::NoDate, vix::NoDate,
                                                                  nullptr, [] { return QDate(2024, 4, 10); }});
         }},
        {"ExportKuuSum",
         [=] {
           return std::make_unique<TFDlgWizExportKuuSumWnd>(
               exporting("miExpKuuSum", ::qor::test::March(1), ::qor::test::March(31)));
         }},
        {"ExportTooHStruct",
         [=] {
           return std::make_unique<TDlgWizExportTooHStructWnd>(
               exporting("miExpStructTH", vix::lib::EncodeDate(2024, 4, 1), vix::lib::EncodeDate(2024, 4, 30)));
         }},
        {"ExpAYSum",
         [=] { return std::make_unique<TFDlgWizExpAYSumWnd>(exporting("miExpAYDSum", vix::NoDate, vix::NoDate)); }},
        {"GetTegevusData",
         [=, this, &s, &keep]() -> std::unique_ptr<QDialog> {
           keep.wizard = std::make_unique<TFDlgWizAddTooWnd>(month("mmiAddTooWiz"));
           TAddTooWizardModel& m = keep.wizard->AddModel();
           m.SetTooliik(vix::opf::GetBOOf<TBOTooliik>(*s.dm, kPaev));
           m.SetKuupaev(day(5));
           m.Asked() = TAddTooAsked{true, true, true, false, true, true, 1};
           Show(*keep.wizard);
           Next(*keep.wizard);
           Next(*keep.wizard);
           keep.wizard->pmiSelAll->trigger();
           keep.entry = std::make_unique<TGetTegevusDataModel>(m);
           return std::make_unique<TDlgGetTegevusDataWnd>(*keep.entry);
         }},
    };
  }
};

}  // namespace qor::test
