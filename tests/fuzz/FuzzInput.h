#pragma once
// What the harnesses share: the fuzzer's bytes read as a sequence of values, and a check that ends
// the run when a property the harness states does not hold (so that libFuzzer, or the replay of
// the corpus, reports it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz {

// Values taken from the front of the input; once it is used up every value reads 0.
class TInput {
 public:
  TInput(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

  bool Empty() const { return FUsed >= FSize; }
  uint8_t Byte() { return FUsed < FSize ? FData[FUsed++] : 0; }
  bool Bool() { return (Byte() & 1) != 0; }
  template <typename T>
  T Bits() {
    T Value{};
    for (size_t I = 0; I < sizeof(T); ++I) Value = static_cast<T>((Value << 8) | Byte());
    return Value;
  }
  int32_t Int32() { return static_cast<int32_t>(Bits<uint32_t>()); }
  // A small value most of the time, sometimes any 32-bit value: extremes are reached, and the usual
  // sizes are common enough for the drawing to be seen.
  int32_t Number(int32_t Small) {
    const uint8_t Kind = Byte();
    if (Kind < 192)
      return static_cast<int32_t>(Bits<uint32_t>() % (2 * uint32_t(Small) + 1)) - Small;
    return Int32();
  }
  // One of Count choices.
  uint32_t Choice(uint32_t Count) { return Count == 0 ? 0 : Byte() % Count; }
  std::string Text(size_t Longest) {
    const size_t Length = Choice(static_cast<uint32_t>(Longest) + 1);
    std::string Result;
    for (size_t I = 0; I < Length && !Empty(); ++I) Result += static_cast<char>(Byte());
    return Result;
  }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FUsed = 0;
};

// Ends the run with a message when Holds is false.
inline void Check(bool Holds, const char* What) {
  if (Holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", What);
  std::abort();
}

}  // namespace fuzz
