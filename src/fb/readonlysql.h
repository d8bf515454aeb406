#pragma once
#include <QString>

namespace vix::fb {

// True for a statement that changes the attachment's state although a read-only
// transaction runs it: a sequence advanced (GEN_ID with a step other than the number 0,
// NEXT VALUE FOR), a context variable set (RDB$SET_CONTEXT), or SQL run from inside
// (EXECUTE BLOCK, EXECUTE STATEMENT, whose text no check sees), wherever it stands outside
// string literals (also q'<...>' ones) and comments. The one check of every statement the
// program runs on a user's behalf as "reading only" (report scripts, the database import
// source), before the statement is prepared.
bool changesAttachmentState(const QString& sql);

}  // namespace vix::fb
