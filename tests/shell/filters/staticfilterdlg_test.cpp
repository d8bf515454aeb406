// The static list dialog "Nimekiri", its add dialog "Lisa nimekirja..." and "Vali
// kuupäevad" as a user drives them over a real embedded database: a new list's class and its
// lock, members added through the quick search with dates, the question before an invalid
// contract is checked, the OK rule, new dates saved at once, the member columns by the role's
// fields and another user's list read-only; the pictures of scripts/screenshot-dialogs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "shell/base/dlgdaterngbo.h"
#include "shell/edits/dateedit.h"
#include "shell/filters/dlgaddtostaticfilter.h"
#include "shell/filters/dlgstaticfilter.h"
#include "shell/filters/vtcmstaticfilter.h"
#include "shell/keyfields.h"
#include "shell/main/editors.h"
#include "shell/shellfixture.h"
#include "support/expect_throw.h"
#include "support/testcore.h"
#include "views/base/registerrights.h"
#include "views/filters/staticlist.h"
#include "views/filters/staticlistfixture.h"

namespace qor {
namespace {

using namespace vix::opf;
using namespace test::staticlist;
using vix::TBOID;

class StaticListDialogs : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    RegisterProgramEditors(qor::test::TestEditors());
    userSession.DataManager = session.dm;
    userSession.SetupStoreProvider = [this] { return store; };
  }
  void TearDown() override {
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
    WindowTest::TearDown();
  }
  static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  static QStringList Items(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
  }
  // The visible header captions of a tree, left to right.
  static QStringList Captions(const QTreeView* tree) {
    QStringList captions;
    const QHeaderView* header = tree->header();
    for (int v = 0; v < header->count(); ++v) {
      const int logical = header->logicalIndex(v);
      if (!header->isSectionHidden(logical)) captions << tree->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return captions;
  }
  // The texts of a row of a tree in visible column order.
  static QStringList Row(const QTreeView* tree, int row) {
    QStringList texts;
    const QHeaderView* header = tree->header();
    for (int v = 0; v < header->count(); ++v) {
      const int logical = header->logicalIndex(v);
      if (!header->isSectionHidden(logical)) texts << tree->model()->index(row, logical).data().toString();
    }
    return texts;
  }
  template <class D>
  static void Show(D& d) {
    d.show();
    ASSERT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
    QCoreApplication::processEvents();
  }
  static void UseAdd(TFDlgStaticFilterWnd& d, QAction* way) {
    way->setChecked(true);
    d.ActAddChild->trigger();
  }
  // The persons among `ids` as the quick search would find them.
  void QuickSearchFinds(std::vector<int> ids) {
    context.PersonQuickSearch = [this, ids] {
      IFilterPtr f = session.dm->CreateFilterFor(BOClassGUID(cid::IBOIsik));
      std::vector<TVariant> values;
      for (int id : ids) values.emplace_back(std::int32_t{id});
      f->GetRoot()->AddTermAND(BOClassGUID(cid::IBOIsik), QStringLiteral("ID"), ftoIN,
                               TVariant::OfArray(varInteger, std::move(values)));
      return f;
    };
  }
  IBOFilter NewList() {
    IBOFilter list = NewBOOf<TBOFilter>(*session.dm);
    list->IsStaticList.Set(true);
    list->Category.Set(GetBOOf<TBOFilterCategory>(*session.dm, kCategory));
    return list;
  }
  // A stored list of annexes of Mari and Jaan from 01.01.2024 to 31.01.2024.
  IBOFilter StoredAnnexList(const char* name) {
    IBOFilter list = NewList();
    list->Name.Set(QString::fromUtf8(name));
    list->BOClassID.Set(cid::IBOToolepinguLisa);
    IAnyBOList annexes = session.dm->CreateListFor(BOClassGUID(cid::IBOToolepinguLisa));
    for (int id : {kLisaMari, kLisaJaan}) {
      IBaseBO annex;
      session.dm->GetBO(BOClassGUID(cid::IBOToolepinguLisa), id, annex);
      annexes->AddBO(annex);
    }
    list->AddItems(annexes, kJan1, kJan31);
    list->Save();
    return list;
  }
  const TBOEditorClass& Editor() { return *EditorClassForBO(BOClassGUID(cid::IBOFilter)); }

  test::StaticListSession session;
  std::shared_ptr<vix::lib::TSetupStore> store = std::make_shared<vix::lib::TSetupStore>();
};

TEST_F(StaticListDialogs, ContractsThroughTheQuickSearchWithJanuary) {
  QuickSearchFinds({kMari, kJaan});
  IBOFilter list = NewList();
  OnModal<TFDlgStaticFilterWnd>({[&](TFDlgStaticFilterWnd& d) {
    EXPECT_EQ(d.windowTitle(), "Nimekiri");
    EXPECT_EQ(Items(d.CBBOClass), (QStringList{"lepingulisad", "töölepingud", "isikud"}));
    EXPECT_EQ(d.CBBOClass->currentText(), "lepingulisad");
    EXPECT_TRUE(d.MIAdHoc->isChecked());
    EXPECT_FALSE(d.ActClone->isVisible());
    EXPECT_EQ(d.BtnEdit->defaultAction(), d.ActDelChild);
    EXPECT_EQ(d.ActEdiChild->text(), "Määra kuupäevad");
    d.CBBOClass->setCurrentIndex(1);
    d.EName->setText(QStringLiteral("Jaanuar"));
    OnModal<TFDlgAddToStaticFilterWnd>({[&](TFDlgAddToStaticFilterWnd& a) {
      EXPECT_EQ(a.windowTitle(), "Lisa nimekirja...");
      ASSERT_EQ(a.VTList->topLevelItemCount(), 2);
      EXPECT_EQ(a.VTList->headerItem()->text(0), "Isik");
      EXPECT_EQ(a.VTList->topLevelItem(1)->text(0), "Jaan Tammik");
      EXPECT_EQ(a.VTList->topLevelItem(1)->checkState(0), Qt::Checked);
      a.DEAlgD->SetDate(kJan1);
      a.DELopD->SetDate(kJan31);
      EXPECT_EQ(a.VTList->topLevelItem(0)->checkState(0), Qt::Checked);
      EXPECT_EQ(a.VTList->topLevelItem(1)->checkState(0), Qt::Unchecked);  // ended in December
      Shot(a, "lisanimekirja");
      {  // the dates' calendars by their keys (they had no calendar)
        test::TKeyFieldProbe probe(context, *questions);
        EXPECT_EQ(probe.Probe(a).join(u'\n').toStdString(), "");
        EXPECT_EQ(probe.Fields, (QStringList{"DEAlgD", "DELopD"}));
      }
      // Checking it asks with No the default; No leaves it unchecked.
      questions->answer = false;
      a.VTList->topLevelItem(1)->setCheckState(0, Qt::Checked);
      EXPECT_EQ(questions->confirmsDefaultNo,
                QStringList{"Tööleping ei kehti antud kuupäevadel. Kas soovid selle siiski nimekirja lisada?"});
      EXPECT_EQ(a.VTList->topLevelItem(1)->checkState(0), Qt::Unchecked);
      // An end before the start disables OK.
      a.DELopD->SetDate(kJan1 - 1);
      EXPECT_FALSE(a.ActOK->isEnabled());
      a.DELopD->SetDate(kJan31);
      EXPECT_TRUE(a.ActOK->isEnabled());
      a.ActOK->trigger();
    }});
    UseAdd(d, d.MILihtsustatud);
    // The class is locked; the member shows with its dates.
    EXPECT_EQ(Items(d.CBBOClass), QStringList{"töölepingud"});
    ASSERT_EQ(d.VTMembers->model()->rowCount(), 1);
    EXPECT_EQ(Captions(d.VTMembers), (QStringList{"Eesnimi", "Perenimi", "Isikukood", "Lepingu nr", "Alates", "Kuni"}));
    EXPECT_EQ(Row(d.VTMembers, 0), (QStringList{"Mari", "Tamm", "47001010001", "L-11", "01.01.2024", "31.01.2024"}));
    Click(d.BtnOK);
  }});
  ASSERT_TRUE(EditBO(Editor(), list, false));
  const TBOID id = list->GetID();
  ASSERT_NE(id, 0);
  test::StaticListSession other;
  const IBOFilter stored = GetBOOf<TBOFilter>(*other.dm, id);
  EXPECT_EQ(stored->Name(), "Jaanuar");
  EXPECT_TRUE(stored->IsStaticList());
  EXPECT_EQ(stored->BOClassID(), cid::IBOTooleping);
  ASSERT_EQ(stored->GetItems()->GetCount(), 1);
  EXPECT_EQ(stored->GetItems()->GetItem(0)->Item()->GetID(), kLepMari);
  EXPECT_EQ(stored->GetItems()->GetItem(0)->Alates(), kJan1);
  EXPECT_EQ(stored->GetItems()->GetItem(0)->Kuni(), kJan31);
}

TEST_F(StaticListDialogs, AnAddThatFindsNothingStillLocksTheClass) {
  QuickSearchFinds({kJuta});  // no contract remains of her
  TFDlgStaticFilterWnd d(NewList());
  d.SetIsReadOnly(false);
  Show(d);
  d.CBBOClass->setCurrentIndex(1);
  UseAdd(d, d.MILihtsustatud);
  EXPECT_EQ(Items(d.CBBOClass), QStringList{"töölepingud"});
  EXPECT_EQ(d.VTMembers->model()->rowCount(), 0);
  EXPECT_TRUE(questions->messages.isEmpty());
}

TEST_F(StaticListDialogs, NewDatesOfAMemberAreSavedAtOnce) {
  IBOFilter list = StoredAnnexList("Lisad");
  TFDlgStaticFilterWnd d(list);
  d.SetIsReadOnly(false);
  Show(d);
  Shot(d, "nimekiri");
  ASSERT_EQ(d.VTMembers->model()->rowCount(), 2);
  EXPECT_EQ(Captions(d.VTMembers),
            (QStringList{"Eesnimi", "Perenimi", "Lep.lisa nr", "Amet", "Allüksus", "Koormus", "Alates", "Kuni"}));
  EXPECT_EQ(d.CBBOClass->count(), 1);  // a stored list with members keeps its class
  d.ColumnManager()->FocusBO(d.Rules().Members()->GetItem(1));
  ASSERT_TRUE(d.ActEdiChild->isEnabled());
  OnModal<TFDlgDateRngBOWnd>({[&](TFDlgDateRngBOWnd& r) {
    EXPECT_EQ(r.windowTitle(), "Vali kuupäevad");
    EXPECT_EQ(r.DEAlates->Date(), kJan1);
    EXPECT_EQ(r.DEKuni->Date(), kJan31);
    Shot(r, "vali-kuupaevad");
    {  // the dates' calendars by their keys (they had no calendar)
      test::TKeyFieldProbe probe(context, *questions);
      EXPECT_EQ(probe.Probe(r).join(u'\n').toStdString(), "");
      EXPECT_EQ(probe.Fields, (QStringList{"DEAlates", "DEKuni"}));
    }
    r.DEKuni->SetDate(kJan1 + 9);
    r.ActOK->trigger();
  }});
  d.ActEdiChild->trigger();
  EXPECT_EQ(Row(d.VTMembers, 1).last(), "10.01.2024");
  d.ActCancel->trigger();  // the list itself is not saved
  test::StaticListSession other;
  const auto members = GetBOOf<TBOFilter>(*other.dm, list->GetID())->GetItems();
  ASSERT_EQ(members->GetCount(), 2);
  std::vector<vix::TIntDate> ends;
  for (int i = 0; i < members->GetCount(); ++i) ends.push_back(members->GetItem(i)->Kuni());
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(ends, (std::vector<vix::TIntDate>{kJan1 + 9, kJan31}));
}

TEST_F(StaticListDialogs, MemberColumnsFollowTheRolesFields) {
  IBOFilter list = StoredAnnexList("Rollile");
  userSession.UserRights = std::make_shared<const TUserRights>(
      false, 0, 0, TToolepinguAndmevaljad{coltEesnimi, coltPerenimi, coltAmet, coltLisaKood});
  TFDlgStaticFilterWnd d(list);
  d.SetIsReadOnly(false);
  Show(d);
  EXPECT_EQ(Captions(d.VTMembers), (QStringList{"Eesnimi", "Perenimi", "Lep.lisa nr", "Amet", "Alates", "Kuni"}));
  // Another class: no column manager.
  QTreeView tree;
  EXPECT_THROW_MSG(NewStaticFilterItemCM(7, &tree, nullptr, store), vix::Exception,
                   "Cant create columns for boClass $07");
}

TEST_F(StaticListDialogs, AnotherUsersListIsReadOnly) {
  IBOFilter list = StoredAnnexList("Võõras");
  // Neither the owner nor the administrator: the session's user without the role.
  list->OwnerID.Set(999);  // changed, so the runner does not read it again
  session.dm->CurrentUser()->Role.Set(nullptr);
  bool okVisible = true;
  QString cancel;
  OnModal<TFDlgStaticFilterWnd>({[&](TFDlgStaticFilterWnd& d) {
    okVisible = d.BtnOK->isVisible();
    cancel = d.BtnCancel->text().remove(u'&');
    EXPECT_TRUE(d.EName->isReadOnly());
    EXPECT_FALSE(d.ActAddChild->isEnabled());
    d.ColumnManager()->FocusBO(d.Rules().Members()->GetItem(0));
    d.UpdateActions();
    EXPECT_FALSE(d.ActDelChild->isEnabled());
    EXPECT_FALSE(d.ActEdiChild->isEnabled());
    Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(), list, false));
  EXPECT_FALSE(okVisible);
  EXPECT_EQ(cancel, "Sulge");
}

}  // namespace
}  // namespace qor
