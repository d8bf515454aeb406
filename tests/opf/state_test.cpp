/*
 * Follows a named object through its states and checks state, id and database traffic after each
 * step, with failing loads and saves among them. On the usual path a read takes boID to boData, a
 * setter leads to boChanged, and a save goes back to boID, so that the next read loads afresh. The
 * large table pairs InState, which brings an object into a starting state, with Run, which does
 * one operation on it. The later tests cover retries, the assignment of ids and the link from a
 * child to its owner.
 */
#include "fixture.h"
#include "opf/errors.h"

namespace vix::opf::test {
namespace {

enum Op { opRead, opSet, opSave, opDelete, opRefresh, opModified, opSaveFails, opLoadFails };

// The operation's value is the index into the names, so both lists must keep the same order:
// opRefresh is 4 and gives "refresh".
const char* opName(Op op) {
  static const char* names[] = {"read", "set", "save", "delete", "refresh", "Modified", "failing save", "failing load"};
  return names[op];
}

class StateTest : public OpfTest {
 protected:
  // An object of class 9 in `state`; every stored one has the row "Vana".
  std::shared_ptr<TTestNamed> InState(TBOState state) {
    // A new object has no row and must not get one, so it leaves before the row is added.
    if (state == boNew) return NewNamed(QStringLiteral("Uus"));
    // An object fetched by id starts in boID, which is why that state needs no case of its own
    // below.
    auto bo = Named(AddNamed(QStringLiteral("Vana")));
    switch (state) {
      case boData:
        bo->Name();
        break;
      case boChanged:
        bo->Name.Set(QStringLiteral("Muudetud"));
        break;
      case boLoading:
        // No operation in the table leads into boLoading or boSaving from another state, so these
        // two are forced. Before boSaving the name is read, so that the object holds its data as
        // it would in a real save.
        bo->ForceState(boLoading);
        break;
      case boSaving:
        bo->Name();
        bo->ForceState(boSaving);
        break;
      case boDeleted:
        bo->Delete();
        break;
      default:
        break;
    }
    // Confirms the starting point, so a broken route into a state is not taken for a fault of the
    // operation.
    EXPECT_EQ(bo->GetState(), state);
    return bo;
  }

  void Run(TTestNamed& bo, Op op) {
    switch (op) {
      case opRead:
        bo.Name();
        break;
      case opSet:
        // "Teine" differs from every name InState gives, so this is a real change in each starting
        // state.
        bo.Name.Set(QStringLiteral("Teine"));
        break;
      case opSave:
        bo.Save();
        break;
      case opDelete:
        bo.Delete();
        break;
      case opRefresh:
        bo.Refresh();
        break;
      case opModified:
        bo.Modified();
        break;
      case opSaveFails:
        // The failure is armed first and strikes only if the operation gets as far as the
        // database; otherwise it stays armed.
        db.FailNextSave(QStringLiteral("TAB_Named"), QStringLiteral("Andmebaasi viga"));
        bo.Save();
        break;
      case opLoadFails:
        db.FailNextLoad(QStringLiteral("TAB_Named"), QStringLiteral("Andmebaasi viga"));
        bo.Name();
        break;
    }
  }
};

TEST_F(StateTest, EveryStateUnderEveryOperation) {
  const QString deleted = QStringLiteral("Kustutatud objekti ei saa muuta");
  const QString dbError = QStringLiteral("Andmebaasi viga");
  struct Case {
    TBOState from;
    Op op;
    TBOState to;
    QString error;  // empty: no exception
  };
  // Only new and changed objects are written, so a failing save raises for those two and passes
  // unnoticed elsewhere; likewise only boID needs a load. In boSaving a setter leaves the state
  // alone, but Modified moves it to boChanged, so a change reported during a save is not lost.
  // Refresh takes even a deleted object back to boID, while a new one stays new.
  const Case cases[] = {
      {boNew, opRead, boNew, {}},
      {boID, opRead, boData, {}},
      {boData, opRead, boData, {}},
      {boChanged, opRead, boChanged, {}},
      {boLoading, opRead, boLoading, {}},
      {boSaving, opRead, boSaving, {}},
      {boDeleted, opRead, boDeleted, {}},

      {boNew, opSet, boNew, {}},
      {boID, opSet, boChanged, {}},
      {boData, opSet, boChanged, {}},
      {boChanged, opSet, boChanged, {}},
      {boLoading, opSet, boLoading, {}},
      {boSaving, opSet, boSaving, {}},
      {boDeleted, opSet, boDeleted, deleted},

      {boNew, opSave, boID, {}},
      {boID, opSave, boID, {}},
      {boData, opSave, boData, {}},
      {boChanged, opSave, boID, {}},
      {boLoading, opSave, boLoading, {}},
      {boSaving, opSave, boSaving, {}},
      {boDeleted, opSave, boDeleted, {}},

      {boNew, opDelete, boDeleted, {}},
      {boID, opDelete, boDeleted, {}},
      {boData, opDelete, boDeleted, {}},
      {boChanged, opDelete, boDeleted, {}},
      {boLoading, opDelete, boDeleted, {}},
      {boSaving, opDelete, boDeleted, {}},
      {boDeleted, opDelete, boDeleted, {}},

      {boNew, opRefresh, boNew, {}},
      {boID, opRefresh, boID, {}},
      {boData, opRefresh, boID, {}},
      {boChanged, opRefresh, boID, {}},
      {boLoading, opRefresh, boID, {}},
      {boSaving, opRefresh, boID, {}},
      {boDeleted, opRefresh, boID, {}},

      {boNew, opModified, boNew, {}},
      {boID, opModified, boChanged, {}},
      {boData, opModified, boChanged, {}},
      {boChanged, opModified, boChanged, {}},
      {boLoading, opModified, boLoading, {}},
      {boSaving, opModified, boChanged, {}},
      {boDeleted, opModified, boDeleted, deleted},

      {boNew, opSaveFails, boNew, dbError},
      {boID, opSaveFails, boID, {}},
      {boData, opSaveFails, boData, {}},
      {boChanged, opSaveFails, boChanged, dbError},
      {boLoading, opSaveFails, boLoading, {}},
      {boSaving, opSaveFails, boSaving, {}},
      {boDeleted, opSaveFails, boDeleted, {}},

      {boNew, opLoadFails, boNew, {}},
      {boID, opLoadFails, boID, dbError},
      {boData, opLoadFails, boData, {}},
      {boChanged, opLoadFails, boChanged, {}},
      {boLoading, opLoadFails, boLoading, {}},
      {boSaving, opLoadFails, boSaving, {}},
      {boDeleted, opLoadFails, boDeleted, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(
        QStringLiteral("%1 under %2").arg(TBOStateInfo().NameOf(c.from), QLatin1String(opName(c.op))).toStdString());
    auto bo = InState(c.from);
    const TBOID idBefore = bo->GetID();
    if (c.error.isEmpty()) {
      EXPECT_NO_THROW(Run(*bo, c.op));
    } else {
      EXPECT_THROW_MSG(Run(*bo, c.op), vix::Exception, c.error);
    }
    EXPECT_EQ(bo->GetState(), c.to);
    if (c.from == boNew && c.op == opSave) {
      // A new object gets its id from the save. Elsewhere the id must survive, also through a
      // first delete and through a save or load that fails.
      EXPECT_NE(bo->GetID(), 0);
    } else if (c.from == boDeleted && c.op == opDelete) {
      EXPECT_EQ(bo->GetID(), 0);  // deleting again forgets the identity
    } else {
      EXPECT_EQ(bo->GetID(), idBefore);
    }
    // An unused failure would strike in a later case: the one left by the boLoading row would
    // break the read with which InState prepares boSaving.
    db.failSave_.clear();
    db.failLoad_.clear();
  }
}

TEST_F(StateTest, RefusedSaveKeepsTheChangeAndARetrySaves) {
  auto bo = Named(AddNamed(QStringLiteral("Vana")));
  bo->Name.Set(QStringLiteral("Uus nimi"));
  db.FailNextSave(QStringLiteral("TAB_Named"), QStringLiteral("EXP_KuuOnLukus"));
  EXPECT_THROW_MSG(bo->Save(), vix::Exception, QStringLiteral("EXP_KuuOnLukus"));
  // After the refusal the object still counts as changed, so the read below returns the new name
  // and does not load the old one from the row.
  EXPECT_EQ(bo->GetState(), boChanged);
  EXPECT_EQ(bo->Name(), QStringLiteral("Uus nimi"));

  bo->Save();
  // The refused attempt is counted too, which makes two.
  EXPECT_EQ(db.saves, 2);
  EXPECT_EQ(bo->GetState(), boID);
  EXPECT_EQ(db.Table(QStringLiteral("TAB_Named")).rows.at(bo->GetID()).value(QStringLiteral("Name")),
            TVariant(QStringLiteral("Uus nimi")));
}

TEST_F(StateTest, NewObjectWhoseSaveFailsAfterTheInsertStaysNewAndUncached) {
  auto bo = NewNamed(QStringLiteral("Uus"));
  // Here the failure comes after the id has been handed out. The object must give it back and stay
  // out of the cache, or the retry would treat it as a stored object although its insert failed.
  db.FailNextSave(QStringLiteral("TAB_Named"), QStringLiteral("commit failed"), /*afterID=*/true);
  EXPECT_THROW(bo->Save(), vix::Exception);
  EXPECT_EQ(bo->GetState(), boNew);
  EXPECT_EQ(bo->GetID(), 0);
  EXPECT_EQ(CacheOf(TTestNamed::StaticClass()).Count(), 0);

  bo->Save();
  EXPECT_EQ(bo->GetState(), boID);
  EXPECT_NE(bo->GetID(), 0);
  // Once the save succeeds, a lookup by id returns this very instance and not a second copy.
  EXPECT_EQ(Named(bo->GetID()), bo);
}

TEST_F(StateTest, FailedLazyLoadIsTriedAgainOnTheNextRead) {
  auto bo = Named(AddNamed(QStringLiteral("Vana")));
  db.FailNextLoad(QStringLiteral("TAB_Named"), QStringLiteral("connection lost"));
  EXPECT_THROW(bo->Name(), vix::Exception);
  // The failed load puts the state back to boID, and that is what makes the next read try again.
  // Both attempts are counted, hence two loads.
  EXPECT_EQ(bo->GetState(), boID);
  EXPECT_EQ(bo->Name(), QStringLiteral("Vana"));
  EXPECT_EQ(bo->GetState(), boData);
  EXPECT_EQ(db.loads, 2);
}

TEST_F(StateTest, LoadOfAMissingRowRaisesUnknownIdAndCanBeRetried) {
  // Fetching by id does not check that the row exists; this shows only at the first read. The miss
  // is not remembered, so the second read asks the database again.
  auto bo = Named(99);
  EXPECT_THROW_MSG(bo->Name(), EOPFErrorUnknownBOID, QStringLiteral("Ei ole sellise ID-ga objekti! (TTestNamed: 99)"));
  EXPECT_EQ(bo->GetState(), boID);
  EXPECT_THROW(bo->Name(), EOPFErrorUnknownBOID);
  EXPECT_EQ(db.loads, 2);
}

TEST_F(StateTest, ReadingLoadsOnceAndSettersTrimAndMarkOnlyRealChanges) {
  auto bo = Named(AddNamed(QStringLiteral("Nimi")));
  EXPECT_EQ(bo->Name(), QStringLiteral("Nimi"));
  EXPECT_EQ(bo->Name(), QStringLiteral("Nimi"));
  EXPECT_EQ(db.loads, 1);

  // Trimming comes before the comparison and covers tabs as well, so this equals the stored name
  // and the object is not marked.
  bo->Name.Set(QStringLiteral(" \tNimi  "));
  EXPECT_EQ(bo->GetState(), boData);
  bo->Name.Set(QStringLiteral("  Muu "));
  EXPECT_EQ(bo->Name(), QStringLiteral("Muu"));
  EXPECT_EQ(bo->GetState(), boChanged);
}

TEST_F(StateTest, IdentityIsAssignedOnlyDuringASave) {
  auto bo = NewNamed(QStringLiteral("Uus"));
  EXPECT_THROW_MSG(bo->SetID(5), EBOError, QStringLiteral("Only OPF may assign ID to a BO"));
  // InitWithID is the way to give an id outside a save. It leads to boID, and SetLoaded then moves
  // on to boData without a load, since no row 5 exists.
  bo->InitWithID(5);
  EXPECT_EQ(bo->GetState(), boID);
  EXPECT_EQ(bo->GetID(), 5);
  bo->SetLoaded();
  EXPECT_EQ(bo->GetState(), boData);
}

TEST_F(StateTest, SaveWithoutIdentityIsRefusedAndLeavesTheObjectNew) {
  // A method published as "Save" plus the class name takes over the saving of that class. This one
  // does nothing, so the save itself succeeds but leaves the id at 0, which is then refused.
  bom->Methods().Publish(QStringLiteral("SaveTTestNamed"), [](const IPersistentBO&, TOPFBOInfoRec&) {});
  auto bo = NewNamed(QStringLiteral("Uus"));
  EXPECT_THROW_MSG(bo->Save(), EBOError, QStringLiteral("Unassigned UID after saving"));
  EXPECT_EQ(bo->GetState(), boNew);
}

TEST_F(StateTest, ChangedChildMarksItsOwnerAndItsDeletionRefreshesIt) {
  const TBOID ownerID = AddOwner(QStringLiteral("Omanik"));
  AddItem(ownerID, 1);
  auto owner = GetBOOf<TTestOwner>(*dm, ownerID);
  auto child = owner->Items()->GetItem(0);
  // Both objects are read first, so that the change to boChanged starts from loaded data on either
  // side.
  child->Arv();
  owner->Name();
  child->Modified();
  EXPECT_EQ(child->GetState(), boChanged);
  EXPECT_EQ(owner->GetState(), boChanged);

  auto fresh = NewBOOf<TTestItem>(*dm);
  fresh->SetOwner(owner);
  // The owner is still marked from the step before. Refresh and a read bring it back to boData, so
  // that a notification from the new child would be seen.
  owner->Refresh();
  owner->Name();
  fresh->Modified();
  EXPECT_EQ(owner->GetState(), boData);  // a new child does not notify

  // Deleting a stored child sends the owner back to boID, and its next read loads it again.
  child->Delete();
  EXPECT_EQ(owner->GetState(), boID);
}

}  // namespace
}  // namespace vix::opf::test
