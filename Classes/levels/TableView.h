#pragma once
#include <cstddef>

// A read-only view of a constant table, so the level content can stay in plain arrays that are
// laid out like the tables they were written from and still be walked with a range-for.
template <typename T>
class TableView final {
public:
    constexpr TableView() = default;
    template <std::size_t N>
    constexpr TableView(const T (&rows)[N]) : m_rows(rows), m_size(N)
    {} // NOLINT: implicit on purpose

    constexpr std::size_t size() const { return m_size; }
    constexpr bool empty() const { return m_size == 0; }
    constexpr const T& operator[](std::size_t index) const { return m_rows[index]; }
    constexpr const T* begin() const { return m_rows; }
    constexpr const T* end() const { return m_rows + m_size; }

private:
    const T* m_rows = nullptr;
    std::size_t m_size = 0;
};
