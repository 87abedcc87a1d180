// Posting to one EventLoop from 1 and 4 threads against boost::asio's
// io_context::post, one million tasks per run.
#include <benchmark/benchmark.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <thread>
#include <vector>

#include "app/event_loop.h"

namespace {

constexpr int kTasks = 1000000;

void BM_EventLoopPost(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        plix::EventLoop loop;
        long done = 0;
        std::thread runner([&] { loop.run(); });
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t)
            posters.emplace_back([&] {
                for (int i = 0; i < kTasks / threads; ++i) loop.post([&done] { ++done; });
            });
        for (auto& p : posters) p.join();
        loop.stop(true);
        runner.join();
        benchmark::DoNotOptimize(done);
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_EventLoopPost)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AsioPost(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        boost::asio::io_context io;
        auto guard = boost::asio::make_work_guard(io);
        long done = 0;
        std::thread runner([&] { io.run(); });
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t)
            posters.emplace_back([&] {
                for (int i = 0; i < kTasks / threads; ++i) boost::asio::post(io, [&done] { ++done; });
            });
        for (auto& p : posters) p.join();
        guard.reset();
        runner.join();
        benchmark::DoNotOptimize(done);
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_AsioPost)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
