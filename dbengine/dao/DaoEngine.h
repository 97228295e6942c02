#pragma once

namespace dbengine::dao {

// Starts the DAO engine for the calling thread: from then on Database::Create makes
// Access databases. Calling it again does no harm.
void AfxDaoInit();
// Stops the engine; databases already created are not affected.
void AfxDaoTerm();

}  // namespace dbengine::dao
