#pragma once
// The crawl's map of the pages (fixture.h learns it as it walks): which step
// of a node led to which node, and the way from one node to another over it.

#include <deque>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace talvo::test {
namespace {

// node -> step -> the node it led to.
using CrawlEdges = std::map<std::string, std::map<std::string, std::string>>;

// The steps from one node to another that the crawl has seen lead there,
// the fewest (tables: node -> step -> the node it led to).
inline std::vector<std::string> CrawlRoute(std::initializer_list<const CrawlEdges*> tables, const std::string& from,
                                           const std::string& to) {
    std::map<std::string, std::pair<std::string, std::string>> came;  // node -> (node before, step)
    std::deque<std::string> queue{from};
    came[from] = {"", ""};
    while (!queue.empty() && came.count(to) == 0) {
        const std::string at = queue.front();
        queue.pop_front();
        for (const CrawlEdges* table : tables) {
            const auto steps = table->find(at);
            if (steps == table->end()) continue;
            for (const auto& [step, next] : steps->second)
                if (came.emplace(next, std::make_pair(at, step)).second) queue.push_back(next);
        }
    }
    std::vector<std::string> steps;
    if (came.count(to) == 0) return steps;
    for (std::string at = to; at != from; at = came[at].first) steps.insert(steps.begin(), came[at].second);
    return steps;
}

// The nodes on each node's way from its seed's first page (paths: seed ->
// node -> the steps there from the seed's first page, seedPages), and the
// nodes above it (levels: seed -> node -> the node that opened it).
inline std::map<std::string, std::set<std::string>> CrawlNodesPassed(
    const std::map<std::string, std::map<std::string, std::vector<std::string>>>& paths,
    const std::map<std::string, std::string>& seedPages, std::initializer_list<const CrawlEdges*> tables,
    std::map<std::string, CrawlEdges::mapped_type>& levelAbove) {
    std::map<std::string, std::set<std::string>> passed;
    for (const auto& [seedName, nodes] : paths) {
        const auto first = seedPages.find(seedName);
        if (first == seedPages.end()) continue;
        for (const auto& [node, steps] : nodes) {
            std::string at = first->second;
            std::set<std::string>& on = passed[node];
            for (const std::string& step : steps) {
                on.insert(at);
                std::string next;
                for (const CrawlEdges* table : tables) {
                    const auto from = table->find(at);
                    if (from == table->end()) continue;
                    for (const std::string& named : {step, at.substr(0, at.find('#')) + " " + step})
                        if (const auto found = from->second.find(named); found != from->second.end() && next.empty())
                            next = found->second;
                }
                if (next.empty()) break;
                at = next;
            }
            for (auto above = levelAbove[seedName].find(node); above != levelAbove[seedName].end() &&
                                                               on.insert(above->second).second;)
                above = levelAbove[seedName].find(above->second);
        }
    }
    return passed;
}

}  // namespace
}  // namespace talvo::test
