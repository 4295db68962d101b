namespace mj {
const char* AppName() { return "Moon Journey"; }
}  // namespace mj
