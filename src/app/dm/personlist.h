#pragma once
#include <QStringView>

// Ordering names in the program as the database orders a text column.
//
// The database keeps names in columns of the character set UTF8 with its default
// collation (UTF8): texts compare by code point, the shorter one padded with blanks, and
// in an ascending ORDER BY the NULLs come first. Sorting twenty thousand persons that way
// costs the database about a quarter of a second (its sort records hold the column's full
// declared width); reading the names unordered and sorting them here is several times
// quicker, so the person list (TDataMngrFireBirdUIB::GetPersons, personlist.cpp) does that
// when the column has this collation and leaves the order to the database otherwise.
namespace qor {

// Firebird's number of the character set UTF8 and of its default collation.
inline constexpr int kCharsetUTF8 = 4;
inline constexpr int kCollationDefault = 0;

// Compares as the UTF8 collation does: code point order (surrogate pairs after
// U+E000..U+FFFF, unlike UTF-16 unit order), the shorter text padded with blanks, so
// "Ab" equals "Ab  " and "Ab\t" comes before "Ab". Negative, 0 or positive.
int CompareAsUtf8Collation(QStringView a, QStringView b);

}  // namespace qor
