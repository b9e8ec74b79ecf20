/*
 * Works out the fewest same-day repeats for one class in two stages. FewestClassRepeats first
 * tries uncrowdedRepeats, which gives each subject's lessons days of their own with matchDay and
 * then places the rest greedily in the room left. If that plan does not fit, the same lessons
 * become a network for MinCostFlow, whose cost is the number of repeats. A failed first stage
 * proves nothing about the class; it just hands the question to the flow.
 */
#include "scheduling/repeat_floor.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace zorvex {
namespace {

// Successive shortest paths (Bellman-Ford on a queue): the graphs here have a
// few hundred edges at most, one per class.
class MinCostFlow {
public:
    explicit MinCostFlow(int nodes)
        : out_(static_cast<size_t>(nodes))
    {
    }

    // Edges lie in pairs, the forward one at an even index and its reverse right behind it, so
    // index ^ 1 finds the partner. The reverse starts with no capacity and the negated cost: flow
    // sent forward can later be taken back through it with its cost refunded. Adding an edge
    // without its partner would break run.
    void addEdge(int from, int to, int capacity, int cost)
    {
        out_[from].push_back(static_cast<int>(edges_.size()));
        edges_.push_back({ to, capacity, cost });
        out_[to].push_back(static_cast<int>(edges_.size()));
        edges_.push_back({ from, 0, -cost });
    }

    // The cost of the largest flow from source to sink that costs least.
    int run(int source, int sink)
    {
        int total = 0;
        const size_t nodes = out_.size();
        std::vector<int> distance(nodes);
        std::vector<int> via(nodes);
        std::vector<char> queued(nodes);
        // A ring: a node is queued at most once at a time.
        std::vector<int> queue(nodes + 1);
        // Each round sends flow along the cheapest path with capacity left. Reverse edges cost
        // less than nothing, so a node already taken off the queue can be improved and queued
        // again.
        for (;;) {
            std::fill(distance.begin(), distance.end(), kUnreached);
            std::fill(queued.begin(), queued.end(), 0);
            size_t head = 0;
            size_t tail = 0;
            queue[tail++] = source;
            distance[source] = 0;
            // The ring has one slot more than there are nodes, so head == tail means empty and
            // cannot mean full.
            while (head != tail) {
                const int node = queue[head];
                head = (head + 1) % queue.size();
                queued[node] = 0;
                for (int e : out_[node]) {
                    const Edge& edge = edges_[e];
                    if (edge.capacity > 0 && distance[node] + edge.cost < distance[edge.to]) {
                        distance[edge.to] = distance[node] + edge.cost;
                        via[edge.to] = e;
                        if (!queued[edge.to]) {
                            queued[edge.to] = 1;
                            queue[tail] = edge.to;
                            tail = (tail + 1) % queue.size();
                        }
                    }
                }
            }
            if (distance[sink] == kUnreached)
                return total;
            int amount = std::numeric_limits<int>::max();
            // Walks back from the sink: via holds the edge that reached a node, and the partner of
            // that edge points to where it came from.
            for (int node = sink; node != source; node = edges_[via[node] ^ 1].to)
                amount = std::min(amount, edges_[via[node]].capacity);
            for (int node = sink; node != source; node = edges_[via[node] ^ 1].to) {
                edges_[via[node]].capacity -= amount;
                edges_[via[node] ^ 1].capacity += amount;
            }
            total += amount * distance[sink];
        }
    }

private:
    static constexpr int kUnreached = std::numeric_limits<int>::max() / 2;
    struct Edge {
        int to;
        int capacity;
        int cost;
    };
    std::vector<Edge> edges_;
    std::vector<std::vector<int>> out_;
};

// Most classes have room enough: each subject on as many days as its lessons
// can cover (the lessons beyond are repeats wherever they go), and the class's
// days still hold it all. Answers the repeats when that plan fits the room, or
// nothing (the flow decides).
std::optional<int> uncrowdedRepeats(
    const std::vector<FloorLesson>& lessons, std::array<int, kMaxDays + 1> room)
{
    std::map<int, std::vector<unsigned>> bySubject;
    for (const FloorLesson& lesson : lessons)
        bySubject[lesson.group].push_back(lesson.days);
    int repeats = 0;
    std::vector<unsigned> rest;
    for (const auto& [group, lessonDays] : bySubject) {
        std::array<int, kMaxDays + 1> dayHolder;
        dayHolder.fill(-1);
        std::vector<char> matched(lessonDays.size(), 0);
        for (size_t lesson = 0; lesson < lessonDays.size(); ++lesson) {
            unsigned tried = 0;
            // The return value is not needed, since dayHolder shows at the end who has a day.
            // tried starts at zero for each lesson, because a day given up for one may be open to
            // the next.
            matchDay(static_cast<int>(lesson), lessonDays, dayHolder, tried);
        }
        for (int day = 1; day <= kMaxDays; ++day) {
            if (dayHolder[day] < 0)
                continue;
            matched[dayHolder[day]] = 1;
            // Two subjects can both pick day 1 although one could have gone to day 2. With room
            // for one lesson on day 1 the count falls to -1 here, and the flow sorts it out.
            if (--room[day] < 0)
                return std::nullopt;
        }
        for (size_t lesson = 0; lesson < lessonDays.size(); ++lesson)
            if (!matched[lesson]) {
                rest.push_back(lessonDays[lesson]);
                ++repeats;
            }
    }
    // The rest, fewest days first, each on its day with most room left.
    std::sort(
        rest.begin(), rest.end(), [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
    // On equal room the earlier day wins. A lesson with no days leaves best at 0 and ends the
    // attempt; the flow then leaves that lesson out.
    for (unsigned days : rest) {
        int best = 0;
        for (int day = 1; day <= kMaxDays; ++day)
            if ((days & (1u << day)) != 0 && (best == 0 || room[day] > room[best]))
                best = day;
        if (best == 0 || room[best] <= 0)
            return std::nullopt;
        --room[best];
    }
    return repeats;
}

} // namespace

// Each day is marked in tried before the recursion, so a chain visits a day once and ends.
// dayHolder is written only on success. Example: lesson 0 may take days 1 and 2 and holds day 1;
// lesson 1 may take day 1 alone. Asked for lesson 1, the call moves lesson 0 to day 2 and gives
// day 1 to lesson 1.
bool matchDay(int lesson, const std::vector<unsigned>& lessonDays, std::array<int, kMaxDays + 1>& dayHolder,
    unsigned& tried)
{
    for (int day = 1; day <= kMaxDays; ++day) {
        const unsigned bit = 1u << day;
        if ((lessonDays[lesson] & bit) == 0 || (tried & bit) != 0)
            continue;
        tried |= bit;
        if (dayHolder[day] < 0 || matchDay(dayHolder[day], lessonDays, dayHolder, tried)) {
            dayHolder[day] = lesson;
            return true;
        }
    }
    return false;
}

int FewestClassRepeats(const std::vector<FloorLesson>& lessons, const std::array<int, kMaxDays + 1>& dayRoom)
{
    // The matching gives each subject the fewest repeats it could have with unlimited room, so a
    // plan that also fits the room cannot be beaten.
    if (const std::optional<int> repeats = uncrowdedRepeats(lessons, dayRoom))
        return *repeats;
    // Lessons of one subject with the same days are one node with their count.
    std::map<std::pair<int, unsigned>, int> kinds;
    int groups = 0;
    for (const FloorLesson& lesson : lessons) {
        ++kinds[{ lesson.group, lesson.days }];
        // The group is used as an offset into the nodes, so it must not be negative; unused
        // numbers merely add nodes without lessons.
        groups = std::max(groups, lesson.group + 1);
    }
    const int many = static_cast<int>(lessons.size());
    const int source = 0;
    const int sink = 1;
    const auto dayNode = [](int day) { return 1 + day; };
    const auto subjectDayNode = [](int group, int day) { return 2 + kMaxDays + group * kMaxDays + day - 1; };
    // Nodes run: source, sink, the days, the subject-days group by group, then the kinds. With
    // seven days, day 1 is node 2, group 0 on day 1 is node 9 and group 1 on day 1 is node 16.
    const int firstKind = 2 + kMaxDays + groups * kMaxDays;
    MinCostFlow flow(firstKind + static_cast<int>(kinds.size()));
    int kind = firstKind;
    for (const auto& [key, count] : kinds) {
        flow.addEdge(source, kind, count, 0);
        for (int day = 1; day <= kMaxDays; ++day)
            if ((key.second & (1u << day)) != 0)
                flow.addEdge(kind, subjectDayNode(key.first, day), count, 0);
        ++kind;
    }
    for (int group = 0; group < groups; ++group) {
        for (int day = 1; day <= kMaxDays; ++day) {
            // Two edges side by side set the price: one lesson passes free, the others cost 1.
            // Three lessons of a subject on one day cost 0 + 1 + 1 = 2.
            flow.addEdge(subjectDayNode(group, day), dayNode(day), 1, 0);
            flow.addEdge(subjectDayNode(group, day), dayNode(day), many, 1);
        }
    }
    for (int day = 1; day <= kMaxDays; ++day)
        flow.addEdge(dayNode(day), sink, std::max(0, dayRoom[day]), 0);
    return flow.run(source, sink);
}

} // namespace zorvex
