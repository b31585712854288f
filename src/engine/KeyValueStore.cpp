// (temporary in-memory version; the SQLite one replaces it)
#include "engine/KeyValueStore.h"
namespace engine {
KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {}
KeyValueStore::~KeyValueStore() = default;
std::optional<KeyValueStore::Value> KeyValueStore::Find(const std::string& key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}
int32_t KeyValueStore::GetInt(const std::string& key, int32_t d) const {
  auto v = Find(key);
  return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : d;
}
float KeyValueStore::GetFloat(const std::string& key, float d) const {
  auto v = Find(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : d;
}
std::string KeyValueStore::GetString(const std::string& key, const std::string& d) const {
  auto v = Find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : d;
}
void KeyValueStore::SetInt(const std::string& k, int32_t v) { _values[k] = v; }
void KeyValueStore::SetFloat(const std::string& k, float v) { _values[k] = v; }
void KeyValueStore::SetString(const std::string& k, const std::string& v) { _values[k] = v; }
bool KeyValueStore::HasKey(const std::string& k) const { return _values.count(k) != 0; }
void KeyValueStore::DeleteKey(const std::string& k) { _values.erase(k); }
void KeyValueStore::DeleteAll() { _values.clear(); }
bool KeyValueStore::Flush() { return true; }
}  // namespace engine
