/*
 * Supplies the schedule tests with one seeded database, builders for unsaved items, and readers
 * that turn items or stored rows into text for comparison. The builders link objects in the
 * caller's data manager and write nothing; rows appear once the test saves the items. From then on
 * a test can compare the object trees as text, or the table rows, which are read straight from the
 * database and bypass the object cache.
 */
#include "grfixture.h"

#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/tooajaanal.h"

namespace qor::test {

namespace {
// Each contract's annex has the contract's UID plus 100, so 503 goes with 603. All the contracts
// belong to person 400, which lets a shift in one contract collide with a shift in another.
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (202, 'Kell tagasi', 6, 'F', 'T', 'F');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (100, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (300, 'P1', 100);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (301, 'P2', 100);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (400, 'Mari', 'Maasikas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (500, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (600, 500, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (501, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (601, 501, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (502, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (602, 502, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (503, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (603, 503, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (504, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (604, 504, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (505, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (605, 505, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (506, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (606, 506, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (507, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (607, 507, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (508, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (608, 508, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (509, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (609, 509, 45292);
)sql";
}  // namespace

// The database is built on the first call and shared by every later one, so rows saved by one test
// are still there for the next. Tests keep apart by using their own contract or their own dates.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

// A child's start counts from its parent's start, not from midnight: the break at 240 in a shift
// from 480 begins at minute 720, 12:00, and the work at 10 inside it at 730, 12:10. Tests reach
// the break as child 1, so the creation order matters.
IBOGraafikuItem ShiftTree(TDataMngrFireBirdUIB& dm, int leping, vix::TIntDate day) {
  auto shift = NewItem(dm, leping, day, 8 * 60, 480, kToo);
  NewItem(dm, leping, day, 0, 30, kToo, shift);
  auto pause = NewItem(dm, leping, day, 240, 60, kPaus, shift);
  NewItem(dm, leping, day, 10, 20, kToo, pause);
  pause->GetItemAnalyytika()->Add(vix::opf::GetBOOf<TBOAnalyytikaKood>(dm, kKood1));
  pause->GetItemAnalyytika()->Add(vix::opf::GetBOOf<TBOAnalyytikaKood>(dm, kKood2));
  auto colour = vix::opf::NewBOOf<TBOGrItemExtraData>(dm);
  colour->BkColor.Set(255);
  shift->AttachExtraData(colour);
  return shift;
}

IBOGraafikuItem WithRemark(TDataMngrFireBirdUIB& dm, const IBOGraafikuItem& item, const QString& markused) {
  auto note = vix::opf::NewBOOf<TBOGrItemExtraData>(dm);
  note->SetMarkused(markused);
  item->AttachExtraData(note);
  return item;
}

// Reads in a transaction of its own, so only committed rows show up. A shift without a parent gets
// "-" in the second column, while null flags count as 0.
QStringList GraafikRows(int leping) {
  vix::fb::Transaction tr(Db().attachment());
  vix::fb::Statement st(tr, QStringLiteral("SELECT UID, Parent, Kuupaev, AlgMinut, Kestus, Tooliik, "
                                           "COALESCE(ASCII_VAL(Flags), 0) FROM TAB_Graafik WHERE Tooleping = :T "
                                           "ORDER BY UID"));
  st.setInt(u"T", leping);
  QStringList rows;
  while (st.fetch()) {
    QStringList cols;
    // The bound 7 must match the number of columns selected above.
    for (int i = 0; i < 7; ++i) cols << (st.isNull(i) ? QStringLiteral("-") : QString::number(st.asInt(i)));
    rows << cols.join(u':');
  }
  tr.commit();
  return rows;
}

// Identities, flags and extra data are left out, so a tree reads the same before and after it is
// stored. The break of ShiftTree gives "day@240+60 w201 [300,301] {day@10+20 w200 []}".
QString Tree(TBOGraafikuItem& item) {
  QStringList codes;
  if (auto list = item.GetItemAnalyytika())
    for (int i = 0; i < list->GetCount(); ++i) codes << QString::number(list->GetItem(i)->GetID());
  // Sorted so that the order in which codes were added or loaded cannot make equal items differ.
  codes.sort();
  QString text = QStringLiteral("%1@%2+%3 w%4 [%5]")
                     .arg(item.Kuupaev())
                     .arg(item.AlgMinut())
                     .arg(item.Kestus())
                     .arg(item.Tooliik() ? item.Tooliik()->GetID() : 0)
                     .arg(codes.join(u','));
  if (item.ChildCount() > 0) {
    QStringList inner;
    for (int i = 0; i < item.ChildCount(); ++i) inner << Tree(*item.GetChild(i));
    text += QStringLiteral(" {") + inner.join(QStringLiteral("; ")) + u'}';
  }
  return text;
}

QStringList Trees(const vix::opf::TBaseBOList<TBOGraafikuItem>& list) {
  QStringList out;
  for (int i = 0; i < list.GetCount(); ++i) out << Tree(*list.GetItem(i));
  return out;
}

}  // namespace qor::test
