// SPDX-License-Identifier: MIT
#include "core/singletons/ManagerBase.h"

#include <string_view>

#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/Log.h"

// Gives a manager its start-up step and a save file named after managerId. SaveManager writes the
// bytes that Save returns, and LoadManager passes the file's bytes to Load. File errors are
// logged, not returned to the caller.
engine::Routine ManagerBase::InitializeManager() {
    engine::Debug::Log("InitializeManager " + name());
    // What ends the manager's own work early ends its initialisation, so that start-up sees it.
    (co_await Initialize()).Rethrow();
}

engine::Routine ManagerBase::Initialize() {
    // The co_return makes this a coroutine that ends without waiting.
    co_return;
}

void ManagerBase::SetInitializationFailure(const std::string& msg) {
    engine::Debug::LogError("Manager initialization failure : " + name() + " : " + msg);
    successfulInit_ = false;
}

std::filesystem::path ManagerBase::SavePath() const {
    // An id of Audio gives Save_Audio.dat. Two managers with the same id would share one file.
    return engine::AppFolders::DataFolder() / ("Save_" + managerId + ".dat");
}

void ManagerBase::SaveManager() {
    const std::optional<Bytes> data = Save();
    // No data means nothing to write, and an existing file stays as it is.
    if (!data) return;
    if (managerId.empty()) {
        engine::Debug::LogError("Cannot save " + name() + " missing " + managerId);
        return;
    }
    // A view, not a copy: data must outlive the write.
    const std::string_view bytes(reinterpret_cast<const char*>(data->data()), data->size());
    if (auto status = engine::FileIO::WriteAtomic(SavePath(), bytes); !status) {
        engine::Debug::LogError(status.error());
    }
}

void ManagerBase::LoadManager() {
    if (managerId.empty()) return;
    const auto path = SavePath();
    // A missing file is no error; Load is simply not called.
    if (!engine::FileIO::Exists(path)) return;
    auto read = engine::FileIO::ReadAll(path);
    if (!read) {
        engine::Debug::LogError(read.error());
        return;
    }
    Load(Bytes(read.value().begin(), read.value().end()));
}

void ManagerBase::WipeSave() {
    if (managerId.empty()) return;
    if (auto status = engine::FileIO::Delete(SavePath()); !status) engine::Debug::LogError(status.error());
}
