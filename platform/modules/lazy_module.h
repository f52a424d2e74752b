#pragma once
// A module's table, opened by the first caller that needs it (from any thread) and kept for the run; a
// module that cannot serve keeps its reason, which every caller gets.

#include <mutex>
#include <string>

#include "platform/modules/shared_module.h"

namespace platform {

template <class Table>
class LazyModule {
  public:
    LazyModule(const char* fileName, const char* entry, int version)
        : fileName_(fileName), entry_(entry), version_(version) {}

    const Table* Get(std::string& error) {
        std::call_once(once_, [this] {
            if (!SharedModule::locate) {
                error_ = std::string("no module folder was chosen for ") + fileName_;
                return;
            }
            table_ = SharedModule::Load<Table>(SharedModule::locate(fileName_), entry_, version_, error_);
        });
        if (!table_) error = error_;
        return table_;
    }

  private:
    const char* fileName_;
    const char* entry_;
    int version_;
    std::once_flag once_;
    const Table* table_ = nullptr;
    std::string error_;
};

}  // namespace platform
