// Schedule generation from a template: cycle days over weekdays, holidays and shortened
// days under each holiday option, the first fill date, the subunit rule, the merge modes
// against an existing month, annex changes, and the regime saved with the schedule.
#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/botooleping.h"
#include "schedule/grgenereerimine.h"
#include "support/expect_throw.h"
#include "tyypfixture.h"

namespace qor {
namespace {

using namespace vix::opf;
using namespace test;
using vix::NoDate;
using vix::TBOID;
using vix::TIntDate;

const TTyypGrOptions kTooPaevad{tgoEsmaspaev, tgoTeisipaev, tgoKolmapaev, tgoNeljapaev, tgoReede};
constexpr TIntDate kE29Apr = 45411, kT28Mai = 45440, kE06Mai = 45418, kR10Mai = 45422;

QString DayText(TIntDate day) { return QDate(1899, 12, 30).addDays(day).toString(QStringLiteral("dd.MM")); }

IBOTyypgraafik NewTemplate(Session& s, const QString& name, int paevi, TTyypGrOptions options) {
  return test::NewTemplate(*s.dm, name, kGrKategooria, paevi, options);
}

// Ten cycle days; day d has a shift from 6:00 + d minutes for 8 hours on weekdays and
// holidays (day 1's with a break inside) and one from 7:00 + d minutes for 6 hours on
// shortened days only.
IBOTyypgraafik TwoWeeks(Session& s, const QString& name, TTyypGrOptions options) {
  auto t = NewTemplate(s, name, 10, options);
  TTyypGrOptions normal = kTooPaevad;
  normal.insert(tgoPyhadel);
  for (int d = 1; d <= 10; ++d) {
    auto shift = NewGrItem(*s.dm, t, d, 360 + d, 480, kToo, normal);
    if (d == 1) NewGrItem(*s.dm, t, d, 240, 30, kPaus, normal, shift);
    NewGrItem(*s.dm, t, d, 420 + d, 360, kToo, TTyypGrOptions{tgoLyhendatud});
  }
  t->Save();
  return t;
}

// The contract's stored shifts: "dd.mm n" for the long shift of cycle day n, "dd.mm sn"
// for the short one.
QStringList StoredShifts(int leping) {
  QStringList out;
  const QString rows = Db().queryText(
      QStringLiteral("SELECT LIST(Kuupaev || ':' || AlgMinut, ' ') FROM (SELECT Kuupaev, AlgMinut FROM TAB_Graafik "
                     "WHERE Tooleping = :L AND Parent IS NULL ORDER BY Kuupaev, AlgMinut)"),
      {{u"L", leping}});
  for (const QString& row : rows.split(u' ', Qt::SkipEmptyParts)) {
    const int day = row.section(u':', 0, 0).toInt(), alg = row.section(u':', 1, 1).toInt();
    out << DayText(day) + (alg >= 420 ? QStringLiteral(" s%1").arg(alg - 420) : QStringLiteral(" %1").arg(alg - 360));
  }
  return out;
}

QStringList Split(const char* text) { return QString::fromUtf8(text).split(QStringLiteral(", ")); }

// A two-week Monday-to-Friday template generated from Monday 29 April 2024 to 28 May
// (1 May a holiday shortening 30 April) under each holiday option, saved and read back:
// the stored shifts and the regime stored with them (also when the contract saves it).
TEST(GenerateGraafik, TwoWeeksOverAMonthWithAHolidayUnderEachOption) {
  struct Case {
    const char* name;
    int option;  // -1 none, else the holiday option
    TIntDate fillFrom;
    TGrGenerParamFlag yksusFlag;
    const char* shifts;
    int dayIndex;
    bool contractSave = false;  // saved through the contract's own SaveGraafik
  };
  const Case cases[] = {
      {"none", -1, NoDate, ggpfIgnore,
       "29.04 1, 30.04 s2, 02.05 4, 03.05 5, 06.05 6, 07.05 7, 08.05 8, 09.05 9, 10.05 10, 13.05 1, 14.05 2, "
       "15.05 3, 16.05 4, 17.05 5, 20.05 6, 21.05 7, 22.05 8, 23.05 9, 24.05 10, 27.05 1, 28.05 2",
       3},
      {"skip", tgoSkipPyha, NoDate, ggpfIgnore,
       "29.04 1, 30.04 s2, 02.05 3, 03.05 4, 06.05 5, 07.05 6, 08.05 7, 09.05 8, 10.05 9, 13.05 10, 14.05 1, "
       "15.05 2, 16.05 3, 17.05 4, 20.05 5, 21.05 6, 22.05 7, 23.05 8, 24.05 9, 27.05 10, 28.05 1",
       2},
      {"holidays", tgoPyhadel, NoDate, ggpfReplace,
       "29.04 1, 30.04 s2, 01.05 3, 02.05 4, 03.05 5, 06.05 6, 07.05 7, 08.05 8, 09.05 9, 10.05 10, 13.05 1, "
       "14.05 2, 15.05 3, 16.05 4, 17.05 5, 20.05 6, 21.05 7, 22.05 8, 23.05 9, 24.05 10, 27.05 1, 28.05 2",
       3},
      {"from 6 May", -1, kE06Mai, ggpfIgnore,
       "06.05 6, 07.05 7, 08.05 8, 09.05 9, 10.05 10, 13.05 1, 14.05 2, 15.05 3, 16.05 4, 17.05 5, 20.05 6, "
       "21.05 7, 22.05 8, 23.05 9, 24.05 10, 27.05 1, 28.05 2",
       3, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int leping = 500 + n++;
    Session s;
    TTyypGrOptions options = kTooPaevad;
    if (c.option >= 0) options.insert(static_cast<TTyypGrOption>(c.option));
    auto t = TwoWeeks(s, QStringLiteral("Kaks nädalat %1").arg(n), options);
    auto contract = GetBOOf<TBOTooleping>(*s.dm, leping);
    TGrGenereerimiseParams params;
    params.Allyksus = GetBOOf<TBOAllyksus>(*s.dm, kAllyksus);
    params.YksusFlag = c.yksusFlag;
    params.MergeMode = gmmAsendaKoik;
    const IGenereeritudGraafik g = t->GenerateGraafik(kE29Apr, kT28Mai, contract, params, 1, c.fillFrom);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Kuupaev(), kT28Mai + 1);
    EXPECT_EQ(g->DayIndex(), c.dayIndex);
    EXPECT_EQ(g->GetDeleteList(), nullptr);
    for (int i = 0; i < g->GetCount(); ++i) EXPECT_EQ(g->GetItem(i)->GetState(), boNew);
    if (c.contractSave)
      contract->SaveGraafik(g);
    else
      SaveGraafikuMuudatused(*contract, g);
    EXPECT_EQ(StoredShifts(leping), Split(c.shifts));
    EXPECT_EQ(Db().queryText(QStringLiteral("SELECT NextDay || '/' || DayIdx || '/' || Reziim || '/' || "
                                            "COALESCE(Allyksus, 0) || '/' || YksusFlag FROM TAB_ToolepinguReziim "
                                            "WHERE Tooleping = :L"),
                             {{u"L", leping}}),
              QStringLiteral("%1/%2/%3/%4/%5")
                  .arg(kT28Mai + 1)
                  .arg(c.dayIndex)
                  .arg(t->GetID())
                  .arg(kAllyksus)
                  .arg(c.yksusFlag == ggpfReplace ? QStringLiteral("ggpfReplace") : QStringLiteral("ggpfIgnore")));
    // Cycle day 1's break came along with each of its shifts; the subunit rule reached it.
    const int breaks = static_cast<int>(Split(c.shifts).filter(QRegularExpression(QStringLiteral(" 1$"))).size());
    EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = :L AND Parent IS NOT "
                                           "NULL AND AlgMinut = 240 AND Kestus = 30"),
                            {{u"L", leping}}),
              breaks);
    EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = :L AND Allyksus = 160"),
                            {{u"L", leping}}),
              c.yksusFlag == ggpfReplace ? static_cast<int>(Split(c.shifts).size()) + breaks : 0);
  }
}

// The existing month of the merge tests: a vacation on 7 May, an absence on 8 May, a shift
// 9:00-12:00 on 9 May (in the way of both generated shifts) and one 20:00-22:00 on 10 May.
void ExistingMonth(int leping) {
  const char* rows[] = {"45419, 0, 1440, 203", "45420, 0, 1440, 204", "45421, 540, 180, 200", "45422, 1200, 120, 200"};
  for (const char* row : rows)
    Db().execute(QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES(:L, ") +
                     QString::fromUtf8(row) + u')',
                 {{u"L", leping}});
}

// Every weekday two shifts, 6:00-10:00 and 11:00-15:00.
IBOTyypgraafik TwoShifts(Session& s, const QString& name) {
  auto t = NewTemplate(s, name, 1, kTooPaevad);
  NewGrItem(*s.dm, t, 1, 360, 240, kToo, kTooPaevad);
  NewGrItem(*s.dm, t, 1, 660, 240, kToo, kTooPaevad);
  t->Save();
  return t;
}

QStringList Texts(const IBOList<TBOGraafikuItem>& list) {
  QStringList out;
  for (int i = 0; list && i < list->GetCount(); ++i)
    out << DayText(list->GetItem(i)->Kuupaev()) + QStringLiteral(" %1").arg(list->GetItem(i)->AlgMinut() / 60);
  out.sort();
  return out;
}

// A week (6 to 10 May) of TwoShifts generated over the existing month of contract `leping`.
struct MergeWeek {
  MergeWeek(int leping, const QString& name) {
    ExistingMonth(leping);
    t = TwoShifts(s, name);
    contract = GetBOOf<TBOTooleping>(*s.dm, leping);
  }
  IGenereeritudGraafik Generate(std::uint8_t mode) {
    TGrGenereerimiseParams params;
    params.MergeMode = mode;
    return t->GenerateGraafik(kE06Mai, kR10Mai, contract, params, 1, NoDate);
  }
  Session s;
  IBOTyypgraafik t;
  IBOTooleping contract;
};

// Each merge mode of a week generated over the existing month: absences of all four kinds
// keep their day in the modes that keep absences, and the shift in the way of both new
// shifts is deleted once.
TEST(GenerateGraafik, MergeModesAgainstAnExistingMonth) {
  struct Case {
    std::uint8_t mode;
    const char* generated;
    const char* deleted;
  };
  const char* all = "06.05 11, 06.05 6, 07.05 11, 07.05 6, 08.05 11, 08.05 6, 09.05 11, 09.05 6, 10.05 11, 10.05 6";
  const Case cases[] = {
      {gmmAsendaKoik, all, "07.05 0, 08.05 0, 09.05 9, 10.05 20"},
      {gmmAsendaPuudumisteta, "06.05 11, 06.05 6, 09.05 11, 09.05 6, 10.05 11, 10.05 6", "09.05 9, 10.05 20"},
      {gmmEelistaOlemasolevat, "06.05 11, 06.05 6, 10.05 11, 10.05 6", ""},
      {gmmEelistaUut, "06.05 11, 06.05 6, 09.05 11, 09.05 6, 10.05 11, 10.05 6", "09.05 9"},
  };
  MergeWeek week(510, QStringLiteral("Kaks vahetust"));
  EXPECT_EQ(week.Generate(gmmSailitaOlemasolev), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(MergeModeCaptions().at(c.mode).toStdString());
    const IGenereeritudGraafik g = week.Generate(c.mode);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Texts(g), Split(c.generated));
    EXPECT_EQ(Texts(g->GetDeleteList()), QString::fromUtf8(c.deleted).split(QStringLiteral(", "), Qt::SkipEmptyParts));
  }
}

// A generated week saved under mode 4 over the existing month: the shift in the way is
// deleted, the absences and the other shift stay, the new shifts are stored.
TEST(GenerateGraafik, SavedMergeReplacesTheShiftInTheWay) {
  const int leping = 511;
  MergeWeek week(leping, QStringLiteral("Kaks vahetust salvestatud"));
  SaveGraafikuMuudatused(*week.contract, week.Generate(gmmEelistaUut));
  EXPECT_EQ(
      Db().queryText(QStringLiteral("SELECT LIST(Kuupaev || ':' || AlgMinut || ':' || Tooliik, ' ') FROM "
                                    "(SELECT * FROM TAB_Graafik WHERE Tooleping = :L ORDER BY Kuupaev, AlgMinut)"),
                     {{u"L", leping}}),
      QStringLiteral("45418:360:200 45418:660:200 45419:0:203 45420:0:204 45421:360:200 45421:660:200 "
                     "45422:360:200 45422:660:200 45422:1200:200"));
  // The contract's cached month shows the saved schedule.
  EXPECT_EQ(week.contract->GetGraafik(kR10Mai, kR10Mai, nullptr)->GetCount(), 3);
}

// Merge of a change list without a template: modes 0 and 1 leave the new items alone when
// the only existing item is dated before the merge date; mode 2 keeps an absence.
TEST(GraafikuMuutusteList, MergeExceptionsAndAbsences) {
  Session s;
  const auto item = [&](TIntDate day, int alg, int kestus, int tooliik) {
    auto i = NewBOOf<TBOGraafikuItem>(*s.dm);
    i->SetKuupaev(day);
    i->AlgMinut.Set(alg);
    i->Kestus.Set(kestus);
    i->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, tooliik));
    return i;
  };
  const auto list = [&] {
    auto l = std::make_shared<TGraafikuMuutusteList>();
    l->Add(item(kE06Mai, 360, 240, kToo));
    return l;
  };
  const auto existing = [&](std::initializer_list<IBOGraafikuItem> items) {
    auto l = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
    for (const auto& i : items) l->Add(i);
    return l;
  };
  const auto before = item(kE06Mai - 1, 360, 240, kToo);
  const auto same = item(kE06Mai, 300, 120, kToo);
  for (std::uint8_t mode : {gmmSailitaOlemasolev, gmmAsendaKoik}) {
    auto l = list();
    l->Merge(existing({before}), kE06Mai, mode);
    EXPECT_EQ(l->GetCount(), 1);
    EXPECT_EQ(l->GetDeleteList(), nullptr);
    l->Merge(existing({before, same}), kE06Mai, mode);
    EXPECT_EQ(l->GetCount(), mode == gmmSailitaOlemasolev ? 0 : 1);
    EXPECT_EQ(Texts(l->GetDeleteList()).size(), mode == gmmSailitaOlemasolev ? 0 : 2);
    l->AddListToDelete(existing({before, same}));
    EXPECT_EQ(Texts(l->GetDeleteList()).size(), 2);
  }
  auto l = list();
  l->Merge(existing({item(kE06Mai, 0, 1440, kPuudumine)}), kE06Mai, gmmAsendaPuudumisteta);
  EXPECT_EQ(l->GetCount(), 0);
  EXPECT_EQ(l->GetDeleteList(), nullptr);
  EXPECT_EQ(MergeModeCaptions(),
            (QStringList{QStringLiteral("ignoreeri uut graafikut, säilita olemasolev"),
                         QStringLiteral("kustuta olemasolev graafik ja asenda see uuega"),
                         QStringLiteral("kustuta olemasolev graafik, välja arvatud puudumised"),
                         QStringLiteral("kui uus ja olemasolev graafik kattuvad, siis eelista olemasolevat"),
                         QStringLiteral("kui uus ja olemasolev graafik kattuvad, siis eelista uut")}));
}

// Annex changes inside the range: an annex ending on 8 May followed by a suspended annex
// without end stops generation at the first annex's end (the next date is the day after
// it); a suspended annex of 8 and 9 May followed by a working one from 10 May is passed
// through without items.
TEST(GenerateGraafik, AnnexChangesInsideTheRange) {
  struct Case {
    int leping;
    const char* annexes;  // further annex rows: UID, Alates, Kuni, method
    const char* generated;
    TIntDate next;
  };
  const Case cases[] = {
      {512, "632, 45421, NULL, 151", "06.05 11, 06.05 6, 07.05 11, 07.05 6, 08.05 11, 08.05 6", 45421},
      {513, "633, 45420, 45421, 151; 634, 45422, NULL, 150",
       "06.05 11, 06.05 6, 07.05 11, 07.05 6, 10.05 11, 10.05 6, 13.05 11, 13.05 6", kR10Mai + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leping);
    const TIntDate firstEnd = QString::fromUtf8(c.annexes).section(u',', 1, 1).trimmed().toInt() - 1;
    Db().execute(QStringLiteral("UPDATE TAB_ToolepLisa SET Kuni = :K WHERE UID = :A"),
                 {{u"K", firstEnd}, {u"A", c.leping + 100}});
    for (const QString& row : QString::fromUtf8(c.annexes).split(u';'))
      Db().execute(QStringLiteral("INSERT INTO TAB_ToolepLisa(UID, Alates, Kuni, NHMeetod, Tooleping) VALUES(") + row +
                       QStringLiteral(", :L)"),
                   {{u"L", c.leping}});
    Session s;
    auto t = TwoShifts(s, QStringLiteral("Katkev %1").arg(c.leping));
    TGrGenereerimiseParams params;
    const IGenereeritudGraafik g =
        t->GenerateGraafik(kE06Mai, kR10Mai + 3, GetBOOf<TBOTooleping>(*s.dm, c.leping), params, 1, NoDate);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Texts(g), Split(c.generated));
    EXPECT_EQ(g->Kuupaev(), c.next);
    EXPECT_EQ(g->DayIndex(), 1);
  }
}

}  // namespace
}  // namespace qor
