/*
 * Gives save tests a throwaway device to work on: a temporary folder for files, an in-memory store
 * for preferences and a capture of the log. Building a SaveDevice points the process-wide folders,
 * preference store and save functions at it, and destroying it resets them, so it should outlive
 * any save or load of the test. The helpers then plant or inspect raw files and entries around the
 * real save functions.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Log.h"
#include "platform/system/MemoryPreferenceStore.h"
#include "platform/system/PlayerPrefs.h"
#include "player/LocalSaveFunctions.h"
#include "support/TempDir.h"

namespace testing_support {

// An in-memory preference store that counts its flushes and lets a test look around at each one.
class FlushCountingStore : public engine::MemoryPreferenceStore {
public:
    bool Save() override {
        ++flushes;
        // The hook runs after the count goes up, so during the first flush it already sees flushes
        // == 1.
        if (onFlush) onFlush();
        return true;
    }
    int flushes = 0;
    std::function<void()> onFlush;
};

// A device: a fresh data folder and an in-memory preference store, with every static of the
// save road back at its start.
class SaveDevice {
public:
    explicit SaveDevice(std::optional<std::string> filesFolderAsAFile = std::nullopt) {
        engine::Folders::Reset();
        Nilo::LocalSaveFunctions::Reset();
        // A plain file takes the name "files" before Configure is given the folder, so the save
        // functions meet a file where a folder could stand.
        if (filesFolderAsAFile) Write(temp.path() / "files", *filesFolderAsAFile);
        engine::Folders::Configure(temp.path());
        engine::PlayerPrefs::SetStore(prefs);
    }
    ~SaveDevice() {
        // Lifts a write limit the test may have set, since it would otherwise carry over into the
        // next test.
        engine::Files::SetWriteFailureAfterBytes(std::nullopt);
        engine::Folders::Reset();
        Nilo::LocalSaveFunctions::Reset();
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
    }

    std::filesystem::path Files() const { return engine::Folders::AppFilesPath(); }
    std::filesystem::path Older() const { return engine::Folders::PersistentDataPath(); }
    std::filesystem::path FileOf(const std::string& key) const { return Files() / (key + ".json"); }

    static void Write(const std::filesystem::path& path, const std::string& content) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const std::filesystem::path& path) {
        // A file that can't be opened reads as "", the same as an empty one.
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    static std::string Stored(const std::string& text) {
        return *Nilo::LocalSaveFunctions::CompressString(text);
    }
    // What a stored text holds, or "<undecodable>".
    static std::string Decoded(const std::string& stored) {
        return Nilo::LocalSaveFunctions::DecompressString(stored).value_or("<undecodable>");
    }
    std::string Entry(const std::string& key) const { return prefs->GetString(key); }

    // The files beside the records whose name starts with prefix.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        // The iteration order is unspecified, so a test expecting several files should not rely on
        // their positions.
        for (const auto& entry : std::filesystem::directory_iterator(Files()))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        return found;
    }

    Nilo::LoadedRecord LoadOne(const std::string& key) {
        return Nilo::LocalSaveFunctions::Load({key}).at(key);
    }

    testing_support::TempDir temp{"tambrel-save"};
    // The constructor hands this same object to PlayerPrefs, which is why Entry sees what was
    // stored through it.
    std::shared_ptr<engine::MemoryPreferenceStore> prefs = std::make_shared<engine::MemoryPreferenceStore>();
    engine::LogCapture log;
};

}  // namespace testing_support
