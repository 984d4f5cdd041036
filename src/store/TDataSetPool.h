#pragma once

#include <QtGlobal>
#include <memory>
#include <utility>
#include <vector>

template <typename T> class PoolLease;

// Lends reusable objects by index. A borrower gets the free object with the lowest index that fits,
// or a new one at the end; the pool grows to the most objects lent at one time. Objects are lent
// through PoolLease, which gives them back when it goes out of scope. Single-threaded: an object is
// given back by the code that borrowed it, and no lease outlives its pool.
template <typename T> class TDataSetPool
{
public:
    TDataSetPool() = default;
    virtual ~TDataSetPool() = default;
    TDataSetPool(const TDataSetPool&) = delete;
    TDataSetPool& operator=(const TDataSetPool&) = delete;

    int count() const { return static_cast<int>(m_slots.size()); }
    int inUse() const
    {
        int lent = 0;
        for (const Slot& slot : m_slots)
            lent += slot.lent ? 1 : 0;
        return lent;
    }

protected:
    struct Slot
    {
        std::unique_ptr<T> item;
        bool lent = false;
        quint64 lastUse = 0; // for choosing which idle object to replace
    };

    PoolLease<T> lend(int index)
    {
        Slot& slot = m_slots[static_cast<size_t>(index)];
        slot.lent = true;
        slot.lastUse = ++m_clock;
        return PoolLease<T>(this, index, slot.item.get());
    }

    int append(std::unique_ptr<T> item)
    {
        m_slots.push_back(Slot{std::move(item), false, 0});
        return count() - 1;
    }

    // Makes a given-back object ready for its next borrower; must not throw.
    virtual void clean(T& item) noexcept = 0;

    std::vector<Slot> m_slots;

private:
    friend class PoolLease<T>;

    void giveBack(int index) noexcept
    {
        Slot& slot = m_slots[static_cast<size_t>(index)];
        clean(*slot.item);
        slot.lent = false;
    }

    quint64 m_clock = 0;
};

// One borrowed object; gives it back to its pool when destroyed or released (move-only).
template <typename T> class PoolLease
{
public:
    PoolLease() = default;
    PoolLease(PoolLease&& other) noexcept { *this = std::move(other); }
    PoolLease& operator=(PoolLease&& other) noexcept
    {
        if (this != &other) {
            release();
            m_pool = std::exchange(other.m_pool, nullptr);
            m_index = std::exchange(other.m_index, -1);
            m_item = std::exchange(other.m_item, nullptr);
        }
        return *this;
    }
    ~PoolLease() { release(); }

    // The object's index in its pool (the tag of the borrowed object); -1 once released.
    int index() const { return m_index; }
    explicit operator bool() const { return m_item != nullptr; }
    T* get() const { return m_item; }
    T* operator->() const { return m_item; }
    T& operator*() const { return *m_item; }

    void release() noexcept
    {
        if (m_pool)
            m_pool->giveBack(m_index);
        m_pool = nullptr;
        m_index = -1;
        m_item = nullptr;
    }

private:
    friend class TDataSetPool<T>;
    PoolLease(TDataSetPool<T>* pool, int index, T* item) : m_pool(pool), m_index(index), m_item(item) {}

    TDataSetPool<T>* m_pool = nullptr;
    int m_index = -1;
    T* m_item = nullptr;
};
