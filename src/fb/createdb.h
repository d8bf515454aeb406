#pragma once
#include <memory>

#include "fb/connection.h"
#include "lib/embedded.h"

namespace vix::fb {

// Creates a new database file and runs the scripts of `scripts` (a table ended by an
// entry whose name is null) in order; then each text of `extra` (test-only structure).
// Throws Error naming the script and line of a failing statement; the half-made file
// is removed then (unless it is a server path).
std::unique_ptr<Attachment> createDatabase(const ConnectParams& params, const vix::res::EmbeddedText* scripts,
                                           const QStringList& extra = {});

}  // namespace vix::fb
