// Benchmarks of the word display: one pass's drawing and the start-up load of both data files.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "font_machine.h"
#include "segmots.h"
#include "word_files.h"

namespace {

// The drawing of a pass: a clear and four letters of the built maps, with most segments lit ("b", "e", "q", "w").
void BM_SegmotsWordPass(benchmark::State& state) {
  auto m = std::make_unique<BenchMachine>("segmots");
  auto words = std::make_unique<SegmotsState>();
  load_word_files(m->machine, words->tables);
  Screen& screen = m->machine.screen;
  for (auto _ : state) {
    clear_screen(screen);
    draw_word(screen, *words, "beqw");
    benchmark::DoNotOptimize(screen.frame.pixels.data());
  }
}
BENCHMARK(BM_SegmotsWordPass);

// The start-up load: both files read, with the progress text rewritten after every entry.
void BM_SegmotsLoadWordFiles(benchmark::State& state) {
  auto m = std::make_unique<BenchMachine>("segmots");
  auto tables = std::make_unique<WordTables>();
  for (auto _ : state) {
    load_word_files(m->machine, *tables);
    benchmark::DoNotOptimize(tables->words.data());
  }
}
BENCHMARK(BM_SegmotsLoadWordFiles)->Unit(benchmark::kMillisecond);

}  // namespace
