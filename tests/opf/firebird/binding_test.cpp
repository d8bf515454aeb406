/*
 * Runs business objects against a Firebird database and checks what reaches the tables. Objects
 * are changed and saved through the fixture's data manager, while a second attachment reads the
 * rows with plain SQL in its own transaction, so expectations on raw rows concern committed data
 * and not the object's memory. Failure tests look at the error text, the object's identity and
 * state, and the rows left behind; several then correct the value and save again, which works only
 * if the failed save left the object in the right state.
 */
#include <gtest/gtest.h>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "fbfixture.h"
#include "opf/errors.h"
#include "opf/firebird/fbquery.h"
#include "opf/progress.h"
#include "support/expect_throw.h"

namespace vix::opf::test {
namespace {

class Binding : public ::testing::Test, public FBFixture {
 protected:
  template <class C>
  std::shared_ptr<C> New() {
    return NewBOOf<C>(*DM);
  }
  template <class C>
  std::shared_ptr<C> Get(TBOID id) {
    return GetBOOf<C>(*DM, id);
  }
  // One row of a plain query on a second attachment, as texts ("NULL" for NULL).
  QStringList RawRow(const QString& sql) {
    // The snapshot starts here and sees what was committed before the call. Without a row the list
    // stays empty, which RawCount turns into 0.
    fb::Transaction tr(Raw(), fb::TrMode::ReadOnlySnapshot);
    fb::Statement q(tr, sql);
    QStringList out;
    if (q.fetch())
      for (int i = 0; i < q.columnCount(); ++i) out << (q.isNull(i) ? QStringLiteral("NULL") : q.asText(i));
    return out;
  }
  int RawCount(const QString& sql) { return RawRow(sql).value(0).toInt(); }
  // A stored TTestNamed row, as its cached object.
  std::shared_ptr<TTestNamed> RawNamed(const QString& name) {
    fb::Transaction tr(Raw());
    fb::Statement ins(tr, QStringLiteral("INSERT INTO TAB_TNamed(Name) VALUES(:N) RETURNING UID"));
    ins.setText(u"N", name);
    ins.execute();
    const TBOID id = ins.asInt(0);
    ins.close();
    tr.commit();
    return Get<TTestNamed>(id);
  }
};

TEST(GenericSql, ColumnsFollowTheirNamesNotTheMap) {
  // The map lists Zeta first, but columns are sorted without regard to case; byte order would also
  // put Z ahead of a. The part after the equals sign names the parameter.
  auto info = NewBOInfo(nullptr, TTestNamed::StaticClass(), QStringLiteral("x"), QStringLiteral("Zeta=Z,alpha=A"),
                        QStringLiteral("t"));
  EXPECT_EQ(info->SelectList, QStringLiteral("alpha,Zeta"));
  EXPECT_EQ(TOPFBaseFireBirdBOM::InsertUpdateSQL(*info, true),
            QStringLiteral("INSERT INTO t(alpha,Zeta) VALUES(:A,:Z) RETURNING UID"));
  EXPECT_EQ(TOPFBaseFireBirdBOM::InsertUpdateSQL(*info, false),
            QStringLiteral("UPDATE t SET alpha=:A,Zeta=:Z WHERE(UID = :ID)"));
}

TEST_F(Binding, EmptyValuesAreStoredAsNullAndEnumsByName) {
  auto item = New<TTestItem>();
  // Zero is a value and is stored as 0, while the properties left unset become NULL.
  item->Arv.Set(0);
  item->Lipp.Set(true);
  item->Liik.Set(tlTeine);
  item->Save();
  ASSERT_GT(item->GetID(), 0);
  EXPECT_EQ(
      RawRow(QStringLiteral("SELECT Kuupaev, Aeg, Lipp, Liik, Tekst, Viide, Andmed, Arv FROM TAB_TItem WHERE UID=%1")
                 .arg(item->GetID())),
      (QStringList{"NULL", "NULL", "T", "tlTeine", "NULL", "NULL", "NULL", "0"}));
}

TEST_F(Binding, EveryPropertyTypeRoundTrips) {
  auto ref = RawNamed(QStringLiteral("Viidatav"));
  QByteArray blob(100000, 'x');
  // A zero byte inside shows that the length, not a terminator, decides where the data ends.
  blob[5] = '\0';
  auto item = New<TTestItem>();
  item->Arv.Set(-7);
  // 2 to the power 40 does not fit in 32 bits. Raw 123456789 below is 12345.6789, as Currency
  // keeps four decimals.
  item->Suur.Set(1LL << 40);
  item->Murd.Set(2.25);
  item->Summa.Set(Currency::fromRaw(123456789));
  item->Tekst.Set(QStringLiteral("  Tõnis Õun  "));
  item->Kuupaev.Set(45383);
  item->Aeg.Set(45383.5);
  item->Lipp.Set(false);
  item->Liik.Set(tlKolmas);
  item->Viide.Set(ref);
  item->Blob.Set(blob);
  item->Save();
  const TBOID id = item->GetID();
  EXPECT_EQ(item->GetState(), boID);  // saved objects reload on the next read

  // These getters therefore read the row and not the values set above: the text has lost its outer
  // blanks.
  EXPECT_EQ(item->Arv(), -7);
  EXPECT_EQ(item->Suur(), 1LL << 40);
  EXPECT_DOUBLE_EQ(item->Murd(), 2.25);
  EXPECT_EQ(item->Summa(), Currency::fromRaw(123456789));
  EXPECT_EQ(item->Tekst(), QStringLiteral("Tõnis Õun"));
  EXPECT_EQ(item->Kuupaev(), 45383);
  EXPECT_DOUBLE_EQ(item->Aeg(), 45383.5);
  EXPECT_FALSE(item->Lipp());
  EXPECT_EQ(item->Liik(), tlKolmas);
  EXPECT_EQ(item->Viide(), ref);  // the one cached object
  EXPECT_EQ(item->Blob(), blob);
  EXPECT_EQ(RawRow(QStringLiteral("SELECT Lipp, Summa FROM TAB_TItem WHERE UID=%1").arg(id)),
            (QStringList{"F", "12345.6789"}));
}

TEST_F(Binding, BooleanColumnWithPaddingReadsTrue) {
  {
    fb::Transaction tr(Raw());
    // The blanks around tlTeine are put in with raw SQL; reading must drop them before the name
    // can match.
    fb::Statement ins(tr, QStringLiteral("INSERT INTO TAB_TItem(UID, Lipp, Liik) VALUES(900, 'T', ' tlTeine ')"));
    ins.execute();
    tr.commit();
  }
  auto item = Get<TTestItem>(900);
  EXPECT_TRUE(item->Lipp());
  EXPECT_EQ(item->Liik(), tlTeine);
}

TEST_F(Binding, LoadOfMissingRowNamesClassAndIdentity) {
  // Get succeeds though there is no such row; the first getter tries to load it and raises.
  auto item = Get<TTestItem>(424242);
  EXPECT_THROW_MSG(
      item->Arv(), EOPFErrorUnknownBOID,
      vix::test::StartsWith(QStringLiteral("Ei ole sellise ID-ga objekti! (TTestItem: 424242)\r\n\r\nSELECT ")),
      vix::test::EndsWith(QStringLiteral("OID = 424242\r\n")));
  EXPECT_EQ(item->GetState(), boID);  // the next read tries again
}

TEST_F(Binding, FailingUpdateCarriesStatementAndParameters) {
  auto item = New<TTestItem>();
  item->Arv.Set(1);
  item->Save();
  // Arv 666 is the value on which saving fails in these tests. The message gives the error, a
  // blank line, the statement and then the parameters one to a line, with unset ones as NULL and
  // ID last.
  item->Arv.Set(666);
  EXPECT_THROW_MSG(item->Save(), vix::Exception, vix::test::Contains(QStringLiteral("@Arv@666@")),
                   vix::test::Contains(QStringLiteral("\r\n\r\nUPDATE TAB_TItem SET Aeg=:Aeg,Andmed=:Blob,Arv=:Arv,")),
                   vix::test::Contains(QStringLiteral("\r\nKuupaev = NULL\r\n")),
                   vix::test::Contains(QStringLiteral("\r\nArv = 666\r\n")),
                   vix::test::EndsWith(QStringLiteral("\r\nID = %1\r\n").arg(item->GetID())));
  // The object stays changed, so the next Save writes it again.
  EXPECT_EQ(item->GetState(), boChanged);
  item->Arv.Set(2);
  item->Save();
  EXPECT_EQ(RawCount(QStringLiteral("SELECT Arv FROM TAB_TItem WHERE UID=%1").arg(item->GetID())), 2);
}

// A text the database cannot take (a lone surrogate) stops the save before the statement
// runs; the error still lists every value the statement was given, the refused text too,
// and no NULL in place of a value.
TEST_F(Binding, ARefusedTextListsEveryValueGiven) {
  auto item = New<TTestItem>();
  item->Arv.Set(1);
  item->Save();
  item->Arv.Set(7);
  // The high surrogate has no low one after it. It follows the five letters of Tõnis, hence sign 6
  // counted from one, and the message shows U+FFFD in its place.
  item->Tekst.Set(QStringLiteral("Tõnis") + QChar(char16_t{0xD83D}) + QStringLiteral("x"));
  EXPECT_THROW_MSG(item->Save(), vix::Exception,
                   vix::test::StartsWith(QStringLiteral("Parameetri Tekst tekstis on paaritu UTF-16 surrogaat (märk "
                                                        "6): teksti ei saa salvestada\r\n\r\nUPDATE TAB_TItem SET ")),
                   vix::test::Contains(QStringLiteral("\r\nArv = 7\r\n")),
                   vix::test::Contains(QStringLiteral("\r\nTekst = Tõnis\uFFFDx\r\n")),
                   vix::test::EndsWith(QStringLiteral("\r\nID = %1\r\n").arg(item->GetID())));
  EXPECT_EQ(item->GetState(), boChanged);
  EXPECT_EQ(RawCount(QStringLiteral("SELECT Arv FROM TAB_TItem WHERE UID=%1").arg(item->GetID())), 1);
}

TEST_F(Binding, OwnerWithChildrenSavesDeletesAndUpdatesInOneTransaction) {
  auto owner = New<TTestOwner>();
  owner->Name.Set(QStringLiteral("Omanik"));
  for (int i = 1; i <= 3; ++i) {
    auto child = New<TTestItem>();
    child->Arv.Set(i);
    child->Omanik.Set(owner);
    owner->Items()->AddChild(child);
  }
  // Publishing under Save plus the class name routes the owner's save to SaveOwnerInTrn, which
  // writes owner and children in one transaction.
  DM->Manager->Methods().Publish(
      QStringLiteral("SaveTTestOwner"),
      [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { DM->Manager->SaveOwnerInTrn(bo, info); });
  owner->Save();
  const TBOID id = owner->GetID();
  const QString count = QStringLiteral("SELECT COUNT(*) FROM TAB_TItem WHERE Omanik=%1").arg(id);
  EXPECT_EQ(RawCount(count), 3);

  // loaded again in Arv order; remove the first, change the second
  ASSERT_EQ(owner->Items()->GetCount(), 3);
  auto first = owner->Items()->GetItem(0);
  auto second = owner->Items()->GetItem(1);
  EXPECT_EQ(first->Arv(), 1);
  // The next Save deletes the row with Arv 1 and updates 2 to 20, so 3 and 20 remain.
  owner->Items()->RemoveChild(first);
  second->Arv.Set(20);
  owner->Save();
  EXPECT_EQ(RawCount(count), 2);
  EXPECT_EQ(RawRow(QStringLiteral("SELECT LIST(Arv, ',') FROM (SELECT Arv FROM TAB_TItem WHERE Omanik=%1 ORDER BY Arv)")
                       .arg(id)),
            QStringList{QStringLiteral("3,20")});

  // a failing child undoes the deletion and the owner's write
  owner->Name.Set(QStringLiteral("Uus nimi"));
  // The reloaded children are 3 and 20. Removing the first moves 20 to index 0, and that child
  // gets the failing 666. Afterwards both rows are still there and the name is still Omanik.
  owner->Items()->RemoveChild(owner->Items()->GetItem(0));
  owner->Items()->GetItem(0)->Arv.Set(666);
  EXPECT_THROW(owner->Save(), vix::Exception);
  EXPECT_EQ(RawCount(count), 2);
  EXPECT_EQ(RawRow(QStringLiteral("SELECT Name FROM TAB_TOwner WHERE UID=%1").arg(id)),
            QStringList{QStringLiteral("Omanik")});
}

TEST_F(Binding, FailedOwnerInsertLeavesOwnerNewSoTheRetryInserts) {
  DM->Manager->Methods().Publish(
      QStringLiteral("SaveTTestOwner"),
      [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { DM->Manager->SaveOwnerInTrn(bo, info); });
  auto owner = New<TTestOwner>();
  owner->Name.Set(QStringLiteral("Uus"));
  auto child = New<TTestItem>();
  child->Arv.Set(666);
  child->Omanik.Set(owner);
  owner->Items()->AddChild(child);
  // The child refers to the owner, so the owner needs an identity first. When the child fails,
  // that identity must go back to 0 and the state to boNew; otherwise the retry would update a row
  // that was rolled back.
  EXPECT_THROW(owner->Save(), vix::Exception);
  EXPECT_EQ(owner->GetID(), 0);
  EXPECT_EQ(owner->GetState(), boNew);
  child->Arv.Set(5);
  owner->Save();
  ASSERT_GT(owner->GetID(), 0);
  EXPECT_EQ(RawCount(QStringLiteral("SELECT COUNT(*) FROM TAB_TItem WHERE Omanik=%1").arg(owner->GetID())), 1);
}

TEST_F(Binding, ListSaveInTransactionRestoresIdentitiesOnRollback) {
  std::vector<IPersistentBO> list;
  for (int i = 0; i < 3; ++i) {
    auto item = New<TTestItem>();
    // Two items are written before the third fails, which accounts for the two progress steps and
    // leaves two identities for the rollback to take back.
    item->Arv.Set(i == 2 ? 666 : i);
    list.push_back(item);
  }
  TLogProgress progress;
  TOPFBOInfoRec& info = *DM->GetInfo(BOClassGUID(11));
  {
    TFBQuery q(DM->GetDatabase());
    EXPECT_THROW(DM->Manager->SaveList(list, info, &progress, q), vix::Exception);
    // The transaction belongs to the caller's query, so the caller ends it; identities and states
    // are checked after that.
    q.Rollback();
  }
  for (const auto& bo : list) {
    EXPECT_EQ(bo->GetID(), 0);
    EXPECT_EQ(bo->GetState(), boNew);
  }
  EXPECT_EQ(progress.Steps(), 2);

  std::static_pointer_cast<TTestItem>(list[2])->Arv.Set(3);
  // A progress cancelled beforehand stops the list before its first item, without an error or a
  // step, and the same query can then save the list.
  TLogProgress cancelled;
  cancelled.Cancel();
  {
    TFBQuery q(DM->GetDatabase());
    DM->Manager->SaveList(list, info, &cancelled, q);  // writes nothing
    DM->Manager->SaveList(list, info, &progress, q);
    q.Commit();
  }
  EXPECT_EQ(cancelled.Steps(), 0);
  for (const auto& bo : list) EXPECT_GT(bo->GetID(), 0);
}

TEST_F(Binding, DeleteRefusedByForeignKeyNamesTheIdentity) {
  auto ref = RawNamed(QStringLiteral("Kasutusel"));
  auto item = New<TTestItem>();
  item->Viide.Set(ref);
  item->Save();
  // item still refers to the row, so the foreign key refuses the delete. The object must not count
  // as deleted while its row exists.
  EXPECT_THROW_MSG(
      ref->Delete(), vix::Exception,
      vix::test::EndsWith(
          QStringLiteral("\r\n\r\nDELETE FROM TAB_TNamed WHERE UID = :OID\r\n(OID = %1)").arg(ref->GetID())));
  EXPECT_NE(ref->GetState(), boDeleted);
  EXPECT_EQ(RawCount(QStringLiteral("SELECT COUNT(*) FROM TAB_TNamed WHERE UID=%1").arg(ref->GetID())), 1);
}

TEST_F(Binding, MetadataAnswersFromTheTable) {
  auto meta = DM->GetMetadata(BOClassGUID(9));
  EXPECT_EQ(meta->GetMaxLength(QStringLiteral("Name")), 20);
  EXPECT_TRUE(meta->IsUnique(QStringLiteral("Name")));
  EXPECT_TRUE(meta->IsRequired(QStringLiteral("Name")));
  EXPECT_TRUE(meta->IsRequired(QStringLiteral("ID")));
  auto exMeta = DM->GetMetadata(BOClassGUID(10));
  EXPECT_EQ(exMeta->GetMaxLength(QStringLiteral("Kood")), 10);
  EXPECT_FALSE(exMeta->IsUnique(QStringLiteral("Kood")));
  EXPECT_FALSE(exMeta->IsRequired(QStringLiteral("Kood")));
  // An unknown property answers 0 and does not raise.
  EXPECT_EQ(exMeta->GetMaxLength(QStringLiteral("Puudub")), 0);
}

TEST_F(Binding, ErrorContextHidesPasswords) {
  fb::Transaction tr(Raw());
  fb::Statement st(tr, QStringLiteral("SELECT CAST(:Password AS VARCHAR(20)), CAST(:Nimi AS VARCHAR(20)), CAST(:Summa "
                                      "AS NUMERIC(18,4)) FROM RDB$DATABASE WHERE 1 = :Arv"));
  st.setText(u"Password", QStringLiteral("saladus"));
  st.setText(u"Nimi", QStringLiteral("Õie"));
  st.setInt(u"Arv", 1);
  st.setNull(u"Summa");
  // The parameters are read from the statement, which has not been run. The value of Password is
  // replaced by asterisks, and the whole text is searched so that it cannot turn up elsewhere in
  // it.
  const QString c = ErrorContext(st);
  EXPECT_FALSE(c.contains(QStringLiteral("saladus")));
  EXPECT_TRUE(c.contains(QStringLiteral("\r\nPassword = ***\r\n"))) << c.toStdString();
  EXPECT_TRUE(c.contains(QStringLiteral("\r\nSumma = NULL\r\n"))) << c.toStdString();
}

TEST_F(Binding, ConnectLooksUpTheGrantedRole) {
  {
    fb::Transaction tr(Raw());
    fb::executeImmediate(tr, QStringLiteral("CREATE ROLE R_TESTROLL"));
    tr.commit();
  }
  {
    // The role is committed before the grant that names it, since Firebird carries out DDL at
    // commit.
    fb::Transaction tr(Raw());
    fb::executeImmediate(tr, QStringLiteral("GRANT R_TESTROLL TO MARI"));
    tr.commit();
  }
  auto conn = std::make_shared<TTestConnection>(Database().params().database);
  QString error;
  ASSERT_TRUE(conn->Connect(QStringLiteral("MARI"), QString(), error, QString())) << error.toStdString();
  EXPECT_EQ(conn->GetRole(), QStringLiteral("R_TESTROLL"));
  // Asks the server which role the session has, so the test does not rest on what the connection
  // object reports about itself.
  fb::Transaction tr(conn->GetDatabase());
  fb::Statement q(tr, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE"));
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asText(0).trimmed(), QStringLiteral("R_TESTROLL"));
  // Statement and transaction end before the attachment they run on is closed.
  q.close();
  tr.commit();
  conn->Disconnect();

  auto bad = std::make_shared<TTestConnection>(QStringLiteral("/nonexistent/folder/x.fdb"));
  // A failed connection returns false and fills error instead of raising.
  EXPECT_FALSE(bad->Connect(QStringLiteral("SYSDBA"), QString(), error, QString()));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace vix::opf::test
