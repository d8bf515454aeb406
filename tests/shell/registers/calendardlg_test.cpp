// The calendar, holiday, date-rule and restriction dialogs over a real embedded database:
// holidays added in the calendar's dialog with their rules, and a restriction set, typed,
// confirmed and read back with SQL.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QValidator>

#include "lib/intdate.h"
#include "model/bokalender.h"
#include "model/ids.h"
#include "opf/guid.h"
#include "shell/editdlgfixture.h"
#include "shell/edits/boedit.h"
#include "shell/main/editors.h"
#include "shell/registers/dlgbokalender.h"
#include "shell/registers/dlgbopiirang.h"
#include "support/dmsession.h"
#include "support/testcore.h"

namespace qor {
namespace {

using vix::opf::IBaseBO;

vix::test::TestDatabase& CalendarDlgDb() {
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_Kalender (UID, Name) VALUES (700, 'Eesti');
INSERT INTO TAB_PyhaLiik (UID, Name, BkColor) VALUES (701, 'Mälestuspäev', 536870911);
)sql")});
  return db;
}

constexpr int kKalender = 700, kRiigipyha = 1, kMalestus = 701;

class CalendarDialogs : public test::EditDialogTest<CalendarDlgDb> {
 protected:
  static void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  // A new holiday in the calendar dialog: `fill` types into the holiday dialog, then OK.
  void AddHoliday(TFDlgBOKalenderWnd& k, const std::function<void(TFDlgBOPyhaWnd&)>& fill) {
    OnModal<TFDlgBOPyhaWnd>({[&](TFDlgBOPyhaWnd& p) {
      fill(p);
      Click(p.BtnOK);
      EXPECT_FALSE(p.isVisible()) << questions->errors.join("|").toStdString();
      if (p.isVisible()) Click(p.BtnCancel);
    }});
    k.ActAddChildExecute();
  }
  // The date-rule dialog from the holiday's button: `fill` chooses, then OK.
  void EditRule(TFDlgBOPyhaWnd& p, const std::function<void(TFDlgPyhaAlgoWnd&)>& fill) {
    OnModal<TFDlgPyhaAlgoWnd>({[&](TFDlgPyhaAlgoWnd& a) {
      fill(a);
      Click(a.BtnOK);
      if (a.isVisible()) Click(a.BtnCancel);
    }});
    p.CEAlgoButtonClick();
  }
};

TEST_F(CalendarDialogs, HolidaysWithTheirRules) {
  QString firstRule, febDay, jouluText, easterText, easterLater;
  bool okBeforeMonth = true, okAfterMonth = false;
  bool boxEnabledForOther = true, boxCheckedForOther = true;
  QStringList row;
  OnModal<TFDlgBOKalenderWnd>({[&](TFDlgBOKalenderWnd& k) {
    // Kind 1 with a shortening of 0:30, years 2015 .. 2010 (the end is dropped), a fixed
    // date first tried as January 31 and moved to February, then 24 December.
    AddHoliday(k, [&](TFDlgBOPyhaWnd& p) {
      p.EName->setText(QStringLiteral("Jõululaupäev"));
      p.SetPyhaliik(Stored(cid::IBOPyhaLiik, kRiigipyha));
      p.ChBLyhsendus->setChecked(true);
      Type(p.ELyhendus, QStringLiteral("0:30"));
      p.SEAlgA->setValue(2015);
      p.SELopA->setValue(2010);
      EditRule(p, [&](TFDlgPyhaAlgoWnd& a) {
        firstRule = a.CBAlgo->currentText();
        a.CBKuu->setCurrentIndex(0);
        a.SEPar->setValue(31);
        a.CBKuu->setCurrentIndex(1);
        febDay = a.SEPar->text();
        a.CBKuu->setCurrentIndex(11);
        a.SEPar->setValue(24);
        Shot(a, "pyhaalgo-fix");
      });
      jouluText = p.CEAlgo->text();
      Shot(p, "pyha");
    });
    // The fourth Thursday of November, a day off: OK waits for the month.
    AddHoliday(k, [&](TFDlgBOPyhaWnd& p) {
      p.EName->setText(QStringLiteral("Tänupüha"));
      p.SetPyhaliik(Stored(cid::IBOPyhaLiik, kRiigipyha));
      p.SEAlgA->setValue(2000);
      EditRule(p, [&](TFDlgPyhaAlgoWnd& a) {
        a.CBAlgo->setCurrentIndex(1);
        a.CBKuu->setCurrentIndex(-1);
        okBeforeMonth = a.ActOK->isEnabled();
        a.CBKuu->setCurrentIndex(10);
        okAfterMonth = a.ActOK->isEnabled();
        a.SEPar->setValue(4);
        a.CBPar->setCurrentIndex(a.CBPar->findText(QStringLiteral("neljapäev")));
        Shot(a, "pyhaalgo-xthwday");
      });
    });
    // Another kind: the shortening box is disabled and unchecked; Easter itself, then three
    // days before it.
    AddHoliday(k, [&](TFDlgBOPyhaWnd& p) {
      p.EName->setText(QStringLiteral("Mälestus"));
      p.SetPyhaliik(Stored(cid::IBOPyhaLiik, kRiigipyha));
      p.ChBLyhsendus->setChecked(true);
      Type(p.ELyhendus, QStringLiteral("1:00"));
      p.SetPyhaliik(Stored(cid::IBOPyhaLiik, kMalestus));
      boxEnabledForOther = p.ChBLyhsendus->isEnabled();
      boxCheckedForOther = p.ChBLyhsendus->isChecked();
      p.SEAlgA->setValue(2000);
      EditRule(p, [&](TFDlgPyhaAlgoWnd& a) {
        a.CBAlgo->setCurrentIndex(2);
        a.CBPar->setCurrentIndex(1);
        a.SEPar->setValue(0);
      });
      easterText = p.CEAlgo->text();
      EditRule(p, [&](TFDlgPyhaAlgoWnd& a) {
        a.CBPar->setCurrentIndex(0);
        a.SEPar->setValue(3);
        Shot(a, "pyhaalgo-easter");
      });
      easterLater = p.CEAlgo->text();
    });
    for (int r = 0; r < k.VTList->topLevelItemCount(); ++r)
      if (k.VTList->topLevelItem(r)->text(0) == QStringLiteral("Jõululaupäev"))
        for (int c = 0; c < 3; ++c) row << k.VTList->topLevelItem(r)->text(c);
    Shot(k, "kalender");
    Click(k.BtnOK);
    if (k.isVisible()) Click(k.BtnCancel);
  }});
  EXPECT_TRUE(EditBO(Editor(cid::IBOKalender), Stored(cid::IBOKalender, kKalender), false));
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();

  EXPECT_EQ(firstRule, QStringLiteral("fikseeritud kuupäev"));
  EXPECT_EQ(febDay, QStringLiteral("29"));
  EXPECT_EQ(jouluText, QStringLiteral("24. detsember"));
  EXPECT_FALSE(okBeforeMonth);
  EXPECT_TRUE(okAfterMonth);
  EXPECT_FALSE(boxEnabledForOther);
  EXPECT_FALSE(boxCheckedForOther);
  EXPECT_EQ(easterText, QStringLiteral("lihavõtte pühapäev"));
  EXPECT_EQ(easterLater, QStringLiteral("3 päeva enne lihavõtteid"));
  EXPECT_EQ(row, (QStringList{"Jõululaupäev", "2015", ""}));
  EXPECT_EQ(Sql("SELECT LIST(R, ' ') FROM (SELECT Name || ':' || Liik || ':' || CalcAlgo || ':' || Kuu || ':' || "
                "Paev || ':' || Param || ':' || AlgAasta || ':' || LopAasta || ':' || Lyhendus AS R FROM TAB_Pyhad "
                "WHERE Kalender = 700 ORDER BY Name)"),
            QStringLiteral("Jõululaupäev:1:calFixDate:12:24:0:2015:0:30 "
                           "Mälestus:701:calEaster:0:3:-1:2000:0:0 Tänupüha:1:calXthWDay:11:4:5:2000:0:0"));
  // The stored Thursday rule gives 28 November 2024 (a Monday-first list would store the
  // same position and give Wednesday the 27th).
  auto kalender = std::dynamic_pointer_cast<TBOKalender>(Stored(cid::IBOKalender, kKalender));
  kalender->Refresh();
  EXPECT_EQ(kalender->GetPaevaTyyp(vix::lib::EncodeDate(2024, 11, 28)), ptRiigipyha);
  EXPECT_EQ(kalender->GetPaevaTyyp(vix::lib::EncodeDate(2024, 11, 27)), ptToopaev);
}

TEST_F(CalendarDialogs, Restrictions) {
  int kuid = 0, days = 0;
  QStringList times, daily;
  QString refusal;
  OnModal<TFDlgBOPiirangWnd>({[&](TFDlgBOPiirangWnd& d) {
    kuid = d.EmpthKuid->value();
    days = d.EmpthDays->value();
    for (QLineEdit* e : {d.EmpthTooH, d.EmvTLen, d.EmvPLen, d.EPaus24h, d.EPaus7d}) times << e->text();
    // The daily rest's mask: hours 0..39.
    for (const char* typed : {"39:59", "40:00", "1:60", "123:00"}) {
      QString text = QString::fromLatin1(typed);
      int pos = 0;
      daily << QString::number(d.EPaus24h->validator()->validate(text, pos));
    }
    d.EName->setText(QStringLiteral("Üldine"));
    Type(d.EPaus24h, QStringLiteral("11:00"));
    Type(d.EPaus7d, QStringLiteral("35:00"));
    // A shift length without its break is refused by the set itself.
    Type(d.EmvTLen, QStringLiteral("6:00"));
    Click(d.BtnOK);
    refusal = questions->errors.join(u'|');
    Type(d.EmvPLen, QStringLiteral("0:30"));
    Shot(d, "piirang");
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  IBaseBO bo;
  EXPECT_TRUE(AddNewBO(vix::opf::BOClassGUID(cid::IBOPiirangud), bo));
  EXPECT_EQ(kuid, 4);
  EXPECT_EQ(days, 7);
  EXPECT_EQ(times, (QStringList{"", "", "", "", ""}));
  EXPECT_EQ(daily, (QStringList{QString::number(QValidator::Acceptable), QString::number(QValidator::Invalid),
                                QString::number(QValidator::Invalid), QString::number(QValidator::Invalid)}));
  EXPECT_TRUE(refusal.contains(QStringLiteral("Vahetuse järjestikune tööaeg vigaselt defineeritud")))
      << refusal.toStdString();
  // Without an average time the period is not defined (its counts 0).
  EXPECT_EQ(Sql("SELECT Name || ':' || PerAvTooH || ':' || PerAvPer || ':' || PerAvLen || ':' || MaxPidevTH || ':' || "
                "MaxPidevPL || ':' || Paus24h || ':' || Paus7d FROM TAB_Piirangud"),
            QStringLiteral("Üldine:0:0:0:360:30:660:2100"));
}

}  // namespace
}  // namespace qor
