#pragma once
// Persons for list tests and benchmarks: rows of TAB_Isik with names made from the identity.
#include <QString>
#include <QStringList>

#include "fb/statement.h"
#include "fb/transaction.h"

namespace qor::test {

// The last name of person `id`: three syllables of eight chosen by the identity's digits in
// base 8 ("Kaleri" ...), then the identity, so that prefixes select a share of the persons.
inline QString PersonLastName(int id) {
  static const QStringList syllables{QStringLiteral("Ka"), QStringLiteral("Le"), QStringLiteral("Ri"),
                                     QStringLiteral("Mõ"), QStringLiteral("Ta"), QStringLiteral("Sä"),
                                     QStringLiteral("Po"), QStringLiteral("Nu")};
  return syllables[id % 8] + syllables[(id / 8) % 8].toLower() + syllables[(id / 64) % 8].toLower() +
         QString::number(id);
}

// Inserts persons first .. first + count - 1 (Eesnimi "Eesnimi<id>", Perenimi PersonLastName,
// Isikukood "3<id>", ExtID "K<id>") in one transaction.
inline void InsertPersons(vix::fb::Attachment& att, int first, int count) {
  vix::fb::Transaction tr(att);
  vix::fb::Statement q(tr, QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) "
                                          "VALUES (:U, :E, :P, :I, :K)"));
  for (int id = first; id < first + count; ++id) {
    q.setInt(u"U", id);
    q.setText(u"E", QStringLiteral("Eesnimi%1").arg(id));
    q.setText(u"P", PersonLastName(id));
    q.setText(u"I", QStringLiteral("3%1").arg(id));
    q.setText(u"K", QStringLiteral("K%1").arg(id));
    q.execute();
  }
  tr.commit();
}

}  // namespace qor::test
