#include "dm/personlist.h"

#include <algorithm>
#include <vector>

#include "dm/dm.h"
#include "fb/statement.h"
#include "model/ids.h"
#include "opf/boclass.h"
#include "opf/firebird/fbquery.h"
#include "opf/info.h"
#include "schedule/registerclasses.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

namespace {

// A UTF-16 unit as a rank whose order is the code points' order: the units of surrogate
// pairs (U+10000 and above) rank after U+E000..U+FFFF.
char16_t codePointRank(char16_t unit) {
  if (unit >= 0xE000) return static_cast<char16_t>(unit - 0x800);
  if (unit >= 0xD800) return static_cast<char16_t>(unit + 0x2000);
  return unit;
}

struct TNameRow {
  TBOID ID = 0;
  bool Null = false;
  QString Name;
};

// As ORDER BY name ASC: NULLs first, then the collation's order; equal names by identity
// (the database leaves their order open).
bool nameRowBefore(const TNameRow& a, const TNameRow& b) {
  if (a.Null != b.Null) return a.Null;
  const int c = CompareAsUtf8Collation(a.Name, b.Name);
  return c != 0 ? c < 0 : a.ID < b.ID;
}

const QString kCollationSQL = QStringLiteral(
    "SELECT F.RDB$CHARACTER_SET_ID, COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) "
    "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "WHERE RF.RDB$RELATION_NAME = :T AND RF.RDB$FIELD_NAME = :C");

}  // namespace

int CompareAsUtf8Collation(QStringView a, QStringView b) {
  const qsizetype common = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < common; ++i) {
    const char16_t x = a[i].unicode();
    const char16_t y = b[i].unicode();
    if (x != y) return codePointRank(x) < codePointRank(y) ? -1 : 1;
  }
  // The rest of the longer text against the blanks that pad the shorter one.
  const bool aLonger = a.size() > common;
  for (QChar c : (aLonger ? a : b).mid(common))
    if (c != u' ') return (c.unicode() > u' ') == aLonger ? 1 : -1;
  return 0;
}

IAnyBOList TDataMngrFireBirdUIB::GetAllBOsOrdered(const TGUID& classGUID, const QStringList& orderBy) {
  if (classGUID == BOClassGUID(cid::IBOIsik) && orderBy == QStringList{QStringLiteral("Perenimi")}) return GetPersons();
  return TOPFDMFireBirdUIB::GetAllBOsOrdered(classGUID, orderBy);
}

// The identities and last names read unordered and sorted here when the column has the
// UTF8 collation (see personlist.h); otherwise the database's ORDER BY.
IAnyBOList TDataMngrFireBirdUIB::GetPersons() {
  const TGUID guid = BOClassGUID(cid::IBOIsik);
  TOPFBOInfoRec& info = InfoOf(guid);
  const TOPFBOFieldInfo field = FindFieldInfo(info, QStringLiteral("Perenimi"));
  bool ownOrder = false;
  std::vector<TNameRow> rows;
  if (field) {
    TFBQuery::Read(GetDatabase(), [&](TFBQuery& q) {
      vix::fb::Statement& collation = q.Prepare(kCollationSQL);
      collation.setText(u"T", info.Table.toUpper());
      collation.setText(u"C", field->Column.toUpper());
      ownOrder = collation.fetch() && collation.asInt(0) == kCharsetUTF8 && collation.asInt(1) == kCollationDefault;
      if (!ownOrder) return;
      vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT m.UID, m.") + field->Column + QStringLiteral(" FROM ") +
                                         info.Table + QStringLiteral(" m"));
      while (st.fetch()) {
        TNameRow& row = rows.emplace_back();
        row.ID = st.asInt(0);
        row.Null = st.isNull(1);
        if (!row.Null) row.Name = st.asText(1);
      }
    });
  }
  if (!ownOrder) return Query(cid::IBOIsik, QStringLiteral("Perenimi"), true);

  std::sort(rows.begin(), rows.end(), nameRowBefore);
  IAnyBOList list = BOClassOf(cid::IBOIsik)->NewFilterList();
  if (!list) list = std::make_shared<TBOList>(guid);
  list->SetLoadMode(true);
  for (const TNameRow& row : rows) {
    IPersistentBO bo;
    GetBOByInfo(info, row.ID, bo);
    list->AddBO(bo);
  }
  list->SetLoadMode(false);
  return list;
}

}  // namespace qor
