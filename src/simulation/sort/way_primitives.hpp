// SPDX-License-Identifier: MIT
// What each way's code supplies to the sort, its contract written once here and its form checked
// at compile time: a way's files say only how they meet it. Part of a way's code: included by
// recursion.hpp, after the way's words, moves and ranks.
//
// words (words_portable.hpp, words_sse2.hpp, words_avx512.hpp):
//   compare<test, reading, windows>(at, count, readable, p): bit t (t < count, count from 0 to
//     elements_per_word) set when the t-th element from `at`, read `reading` (up: at[t]; down:
//     at[-t]), passes `test` against p; the bits from count on clear. `readable` >= count
//     elements from `at` that way lie in the range being partitioned. Reads none of the range's
//     elements past the readable ones: the SSE2 words read a whole word where that many are
//     readable, the others the count elements only. A masked vector window holds one element
//     read at least, so it reaches at most a window's length less one past them (page_windows.hpp's
//     window_reach), within the range where windows is back_into_range.
//   windows_pass_the_elements: true when a way's windows reach past the elements they read, so
//     that partitions near the ends of the range's pages take Windows::back_into_range.
//   differs_block, block_differs<differs_block>(at, v): the widest block of elements compared
//     with one value at once, and whether one of the block from `at` differs from v;
//     any_differs<block>() (words_each.hpp) is written once over it.
// moves (moves_each.hpp, moves_avx512.hpp):
//   shift_down<windows>(first, last, top): each position from first to last - 1 takes the value
//     one place above it; shift_up<windows>(first, last, top): each from first + 1 to last the
//     value one place below it. Writes those positions only, through write() or the way's
//     masked store; `top`, the range's last position, bounds what a window may reach
//     back_into_range.
// ranks (ranks_portable.hpp, ranks_sse2.hpp), reading only the n elements from d:
//   pattern_index<n>(d), 4 <= n <= 6: the index of d[0..n-1]'s pattern of order and ties.
//   order_index<n>(d, distinct), n of 7 or 8: the index of d's order, and in `distinct` whether
//     no two of them are equal.
//   sides_of(d, n, p, smaller), 8 <= n <= 12: bit t set when d[t] > p; in `smaller` when < p.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "store.hpp"
#include "word_bits.hpp"

namespace simulation::sort::SIMULATION_SORT_WAY {

static_assert(std::same_as<decltype(words::windows_pass_the_elements), const bool>);
static_assert(std::same_as<decltype(words::differs_block), const int>);
static_assert(words::differs_block >= words::differs_four &&
              words::differs_block % words::differs_four == 0);
static_assert(
    std::same_as<decltype(words::compare<Test::greater, Reading::down, Windows::back_into_range>(
                     Position{}, int{}, std::ptrdiff_t{}, std::int32_t{})),
                 std::uint64_t>);
static_assert(
    std::same_as<decltype(words::block_differs<words::differs_block>(Position{}, std::int32_t{})),
                 bool>);
static_assert(std::same_as<decltype(moves::shift_down<Windows::back_into_range>(
                               Position{}, Position{}, Position{})),
                           void>);
static_assert(std::same_as<decltype(moves::shift_up<Windows::back_into_range>(
                               Position{}, Position{}, Position{})),
                           void>);
static_assert(std::same_as<decltype(ranks::pattern_index<4>(Position{})), std::size_t>);
static_assert(
    std::same_as<decltype(ranks::order_index<7>(Position{}, std::declval<bool&>())), std::size_t>);
static_assert(std::same_as<decltype(ranks::sides_of(Position{}, int{}, std::int32_t{},
                                                    std::declval<std::uint32_t&>())),
                           std::uint32_t>);

}  // namespace simulation::sort::SIMULATION_SORT_WAY
