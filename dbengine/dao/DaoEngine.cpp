#include "dbengine/dao/DaoEngine.h"

#include "dbengine/dao/AccessBackend.h"
#include "dbengine/dao/Database.h"

#include <mutex>

namespace dbengine::dao {

void AfxDaoInit()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        Database::SetMdbBackendFactory([](const std::string& path, const std::string& locale, int) {
            return std::make_unique<AccessBackend>(path, locale);
        });
    });
}

void AfxDaoTerm() {}

}  // namespace dbengine::dao
