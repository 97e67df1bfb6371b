#include "engine/base/settings.h"

#include <nlohmann/json.hpp>

#include <cerrno>

#include "engine/platform/atomic_file.h"
#include "engine/base/log.h"

namespace tl {

void Settings::Open(const std::filesystem::path& folder, Log& log) {
  log_ = &log;
  values_.clear();
  writeError_ = 0;
  file_ = folder / "settings.json";
  std::string error;
  auto text = ReadWholeFile(file_, &error);
  if (!text && error.empty()) return;  // no file yet: a first launch
  std::string problem = error;
  if (text) {
    try {
      auto json = nlohmann::json::parse(*text);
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
  // Corrupt or unreadable: keep it aside before anything could overwrite it.
  values_.clear();
  std::filesystem::path bad = file_;
  bad += ".bad";
  std::error_code ec;
  std::filesystem::rename(file_, bad, ec);
  if (ec) {
    // It cannot even be moved: leave it alone and keep the settings in memory only.
    log.Error("settings: " + file_.string() + " is unreadable (" + problem +
              ") and cannot be kept aside (" + ec.message() + "); settings are not saved this run");
    file_.clear();
    return;
  }
  log.Error("settings: " + file_.string() + " is unreadable (" + problem + "); kept as " +
            bad.string() + ", starting with no settings");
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
  if (!WriteFileAtomically(file_, json.dump(2) + "\n", true, &error)) {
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
