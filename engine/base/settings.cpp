#include "engine/base/settings.h"

#include <nlohmann/json.hpp>

#include <cerrno>

#include "engine/platform/atomic_file.h"
#include "engine/base/log.h"

namespace tl {

namespace {

// A settings file is one object of integers: anything deeper is not one, and is refused
// before the parser builds it.
constexpr int kDeepest = 1;

}  // namespace

void Settings::Open(const std::filesystem::path& folder, Log& log) {
  log_ = &log;
  values_.clear();
  writeError_ = 0;
  file_ = folder / "settings.json";
  found_ = Found::kRead;
  // Written through a link, as the save is: the link stays the player's.
  if (std::filesystem::path target = WriteTargetOf(file_); !target.empty()) writeTo_ = target;
  else writeTo_ = file_;
  FileRead read = ReadFileWithin(file_, kLargestFile);
  if (read.fault == FileRead::Fault::kMissing) {
    found_ = Found::kMissing;  // no file yet: a first launch
    return;
  }
  if (read.fault == FileRead::Fault::kNoAccess || read.fault == FileRead::Fault::kFailed) {
    // Not the file's fault: it is left as it is, and not written over this run.
    log.Error("settings: " + read.error + "; it is left as it is and the settings are not saved this run");
    file_.clear();
    found_ = Found::kLeft;
    return;
  }
  // The system's own words, after the file's name.
  std::string problem = read.error.substr(read.error.rfind(": ") == std::string::npos ? 0 : read.error.rfind(": ") + 2);
  if (read.bytes) {
    try {
      auto depthCheck = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kDeepest) throw std::runtime_error("nested deeper than an object of integers");
        return true;
      };
      auto json = nlohmann::json::parse(*read.bytes, depthCheck);
      if (!json.is_object()) throw std::runtime_error("not an object of integers");
      for (auto& [key, value] : json.items()) {
        if (!value.is_number_integer())
          throw std::runtime_error("\"" + key + "\" is not an integer");
        auto v = value.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("\"" + key + "\" out of range");
        values_[key] = int(v);
      }
      return;
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
  // Corrupt or not a file: keep it aside before anything could overwrite it.
  values_.clear();
  std::filesystem::path bad = file_;
  bad += ".bad";
  std::string moveError;
  std::filesystem::path kept;
  if (!RenameToFreeName(file_, bad, kKeptRefused, &kept, &moveError)) {
    // It cannot even be moved: leave it alone and keep the settings in memory only.
    log.Error("settings: " + file_.string() + " is unreadable (" + problem +
              ") and cannot be kept aside (" + moveError + "); settings are not saved this run");
    file_.clear();
    found_ = Found::kLeft;
    return;
  }
  found_ = Found::kSetAside;
  writeTo_ = file_;  // a link set aside goes with what it led to
  log.Error("settings: " + file_.string() + " is unreadable (" + problem + "); kept as " +
            kept.string() + ", starting with no settings");
}

void Settings::Close() {
  values_.clear();
  file_.clear();
  writeError_ = 0;
}

int Settings::Get(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void Settings::Set(std::string_view key, int value) {
  auto it = values_.find(key);
  // Only a stored value can match, so setting a new key to 0 is still written and makes Has return
  // true.
  if (it != values_.end() && it->second == value) return;
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else
    it->second = value;
  Write();
}

void Settings::Write() {
  if (file_.empty()) return;
  nlohmann::json json = nlohmann::json::object();
  for (auto& [k, v] : values_) json[k] = v;
  std::string error;
  if (!WriteFileAtomically(writeTo_, json.dump(2) + "\n", true, &error)) {
    const int why = errno ? errno : EIO;
    // Told once while writes fail; the values live on in memory.
    if (log_ && writeError_ == 0)
      log_->Error("settings: " + error + "; kept in memory and written again at the next save point");
    writeError_ = why;
    return;
  }
  if (log_ && writeError_ != 0) log_->Info("settings written again after a failed write");
  writeError_ = 0;
}

bool Settings::RetryWrite() {
  if (writeError_ != 0) Write();
  return writeError_ == 0;
}

}  // namespace tl
