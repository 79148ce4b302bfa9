/*
 * Minimises a caller's objective over bounded real variables by evolving bit-string chromosomes,
 * with an optional simplex polish of the result. The caller sets the variable count, then the
 * bounds, objective and rates, and calls Run, which allocates two populations, fills the first at
 * random and breeds each generation from one into the other before swapping them. Every individual
 * is decoded and evaluated as soon as its bits are final, and each population is sorted before the
 * record in m_Best is updated from its first slot. All randomness comes from one generator, so the
 * order of draws determines a seeded run.
 */
#include "GeneticAlgorithm.h"

#include "SimplexMethod.h"
#include "SolverConstants.h"
#include "SolverNotify.h"

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <new>
#include <string>

// Fills the 31-word state of an additive feedback generator from one seed. The same seed gives the
// same sequence of draws.
void CQVGARandom::Seed(unsigned int seed)
{
    // Zero would stay zero through the multiplication below, leaving a state that yields only
    // zeros.
    if (seed == 0)
        seed = 1;
    // state[i] = 16807 · state[i − 1] mod (2^31 − 1), without overflow
    std::int32_t word = static_cast<std::int32_t>(seed);
    m_state[0] = seed;
    for (int i = 1; i < 31; ++i) {
        // Works because 2147483647 = 16807 · 127773 + 2836: splitting the word keeps both products
        // within 32 bits. Seed 1 gives hi 0 and lo 1, so state[1] is 16807.
        const std::int32_t hi = word / 127773;
        const std::int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        // The difference can be negative; adding the modulus once brings it back into range.
        if (word < 0)
            word += 2147483647;
        m_state[i] = static_cast<std::uint32_t>(word);
    }
    // The front index starts three places ahead of the rear, and Next keeps that distance by
    // stepping both.
    m_front = 3;
    m_rear = 0;
    for (int i = 0; i < 310; ++i)  // the first ten rounds are dropped
        Next();
}

// Adds the word made three draws ago to the one made 31 draws ago, in place, wrapping modulo 2^32.
// After the shift the result lies in 0 ... 2^31 − 1, so callers can apply % without meeting a
// negative number.
int CQVGARandom::Next()
{
    const std::uint32_t value = m_state[m_front] += m_state[m_rear];
    m_front = m_front == 30 ? 0 : m_front + 1;
    m_rear = m_rear == 30 ? 0 : m_rear + 1;
    return static_cast<int>(value >> 1);  // the least random bit goes
}

using namespace qvsolver;

// The granularity of a draw: 0 ... 0.9999.
constexpr double kDrawStep = 0.0001;

// Allocates a zeroed array, or returns null when memory runs out or when this is the call the
// failure hook picked. Calls are numbered from 0 in each run, so the order of allocations in
// Allocate decides which one a given hook value hits.
template <class T>
T* CQVGeneticAlgorithm::CheckedAlloc(long long count)
{
    const int index = m_nAllocCount++;
    if (index == m_nFailAt)
        return nullptr;
    // A request for no elements still gets one, so null means failure and nothing else.
    if (count < 1)
        count = 1;
    return new (std::nothrow) T[static_cast<size_t>(count)]();
}

double CQVGeneticAlgorithm::Draw()
{
    return (m_Random.Next() % 10000) * kDrawStep;
}

namespace {

// Numbers of "ga.txt" and of the result box are printed under the "C" numeric
// locale of this thread only while printing, so neither a decimal-comma
// process locale nor the caller's callback sees a difference.
locale_t CLocale()
{
    // Created once, on first use, and kept for the life of the process. If creation fails it is
    // null, and CNumericScope then leaves the thread's locale alone.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

// Switches the calling thread's locale for the lifetime of the object. Copying is disabled because
// a second destructor would restore the old locale twice.
class CNumericScope
{
public:
    CNumericScope() : m_old(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(0)) {}
    ~CNumericScope()
    {
        if (m_old)
            uselocale(m_old);
    }
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    locale_t m_old;
};

// Number of used bits of word w (32, or the rest of the length for the last).
inline int BitsOfWord(int w, int words, int length)
{
    // A length of 40 takes two words: word 0 uses 32 bits and word 1 uses 40 − 32 = 8.
    return w == words - 1 ? length - 32 * (words - 1) : 32;
}

} // namespace

// While enabled, every Run starts from this seed instead of the clock, which makes runs
// repeatable. Unlike the allocation hook it stays in force until changed.
void CQVGeneticAlgorithm::SetSeedHook(int enabled, unsigned int seed)
{
    m_bSeedHook = enabled != 0;
    m_nSeed = seed;
}

// Makes allocation number k, counted from 0, fail in the next Run: 0 is the old population, 1 the
// new one, and the chromosomes follow from 2. A negative k matches no allocation.
void CQVGeneticAlgorithm::FailAllocationHook(int k)
{
    m_nFailNext = k;
}

CQVGeneticAlgorithm::CQVGeneticAlgorithm()
    : m_pOldPop(nullptr), m_pNewPop(nullptr), m_Best{0.0, nullptr, 0, kNoSurface},
      m_dSumFitness(0.0), m_dCrossover(0.0), m_dMutation0(0.0), m_dMutation(0.0),
      m_nPopulation(0), m_nChromosomeLength(0), m_nWords(0), m_nGeneration(0),
      m_nMaxGenerations(0), m_nVariables(0), m_nBitsPerVariable(0),
      m_pUpper(nullptr), m_pLower(nullptr), m_pObjective(nullptr),
      m_pDrawFunction(nullptr), m_pContext(nullptr), m_pUser1(nullptr), m_pUser2(nullptr),
      m_nStall(0), m_nAllocated(0)
{
}

CQVGeneticAlgorithm::~CQVGeneticAlgorithm()
{
    FreePopulations();
    delete[] m_pUpper;
    delete[] m_pLower;
}

// Also copes with a half-finished Allocate: a missing population is skipped, and pointers not yet
// filled are null, which delete[] ignores. It releases m_Best.dVector too, so a vector obtained
// from an earlier Run is gone afterwards.
void CQVGeneticAlgorithm::FreePopulations()
{
    for (GAIndividual* pop : {m_pOldPop, m_pNewPop}) {
        if (!pop)
            continue;
        // Uses the count in force at allocation, since m_nPopulation may have been changed since.
        for (int j = 0; j < m_nAllocated; ++j) {
            delete[] pop[j].pChromosome;
            delete[] pop[j].dVector;
        }
        delete[] pop;
    }
    m_pOldPop = m_pNewPop = nullptr;
    m_nAllocated = 0;
    delete[] m_Best.dVector;
    m_Best.dVector = nullptr;
}

static double* CopyBounds(const double* v, int n)
{
    if (!v || n < 1)
        return nullptr;
    double* copy = new (std::nothrow) double[n];
    if (copy)
        std::memcpy(copy, v, sizeof(double) * n);
    return copy;
}

// Keeps its own copy of m_nVariables values, so the variable count has to be set first. With a
// count below 1 the bound stays null and Run ends in Fallback.
void CQVGeneticAlgorithm::SetUpperBounds(double* v)
{
    delete[] m_pUpper;
    m_pUpper = CopyBounds(v, m_nVariables);
}

void CQVGeneticAlgorithm::SetLowerBounds(double* v)
{
    delete[] m_pLower;
    m_pLower = CopyBounds(v, m_nVariables);
}

// Maps a bit field linearly onto the range from lower to upper: all zeros give lower and all ones
// give upper. The first bit has the lowest weight. Four bits 1, 0, 1, 0 make r = 5, so with bounds
// 0 and 30 the ratio is 5/15 and the result 10.
double CQVGeneticAlgorithm::DecodeVariable(const std::uint32_t* c, int firstBit, int bits,
                                           double lower, double upper)
{
    if (bits < 1)
        return lower;
    auto bit = [c](long long k) { return (c[k >> 5] >> (k & 31)) & 1u; };
    double ratio;
    // Up to 64 bits the field fits an integer exactly; a longer one is summed as fractions
    // instead.
    if (bits <= 64) {
        std::uint64_t r = 0;
        for (int j = bits - 1; j >= 0; --j)
            r = (r << 1) | bit(static_cast<long long>(firstBit) + j);
        ratio = static_cast<double>(r) / (std::ldexp(1.0, bits) - 1.0);
    } else {
        // r / (2^b - 1) = (r·2^-b) / (1 - 2^-b): no overflow for any b.
        double r = 0.0;
        for (int j = 0; j < bits; ++j)
            if (bit(static_cast<long long>(firstBit) + j))
                r += std::ldexp(1.0, j - bits);
        ratio = r / (1.0 - std::ldexp(1.0, -bits));
    }
    return lower + (upper - lower) * ratio;
}

// Variable i owns bits i·b to i·b + b − 1. Bits left over by the division have no effect: length
// 40 with 3 variables gives b = 13, and bit 39 is never read.
void CQVGeneticAlgorithm::DecodeAndEvaluate(GAIndividual& ind)
{
    const int b = m_nBitsPerVariable;
    for (int i = 0; i < m_nVariables; ++i)
        ind.dVector[i] = DecodeVariable(ind.pChromosome, i * b, b, m_pLower[i], m_pUpper[i]);
    double f = m_pObjective(ind.dVector, m_pContext);
    // One NaN sorted first would make every fitness NaN.
    if (!std::isfinite(f))
        f = kNoSurface;
    ind.dValue = f;
}

// Sorts by ascending objective value, then turns values into fitness so that smaller values score
// higher. Breeding and UpdateBest rely on slot 0 holding the smallest value.
void CQVGeneticAlgorithm::SortAndScale(GAIndividual* pop)
{
    const int n = m_nPopulation;
    for (int i = 0; i < n - 1; ++i) {
        int m = i;
        for (int j = i + 1; j < n; ++j)
            if (pop[j].dValue < pop[m].dValue)
                m = j;
        if (m != i) {
            // The swap exchanges the array pointers with the numbers, so each array still has
            // exactly one owner.
            GAIndividual t = pop[i];
            pop[i] = pop[m];
            pop[m] = t;
        }
    }
    const double smallest = pop[0].dValue;
    // The 0.1 keeps the divisor positive. A value of 1.9 scores 1/2.0 = 0.5; if the smallest value
    // is negative, values are measured from it and the first slot scores 1/0.1 = 10.
    for (int j = 0; j < n; ++j)
        pop[j].dFitness = smallest >= 0.0 ? 1.0 / (pop[j].dValue + 0.1)
                                          : 1.0 / (pop[j].dValue - smallest + 0.1);
}

// Copies the vector rather than the pointer, because the population's storage is overwritten by
// later generations. An equal fitness leaves the record and its generation as they were.
void CQVGeneticAlgorithm::UpdateBest(const GAIndividual* pop)
{
    if (pop[0].dFitness > m_Best.dFitness) {
        std::memcpy(m_Best.dVector, pop[0].dVector, sizeof(double) * m_nVariables);
        m_Best.dFitness = pop[0].dFitness;
        m_Best.dValue = pop[0].dValue;
        m_Best.nGeneration = m_nGeneration;
        m_nStall = 0;
    }
}

// Roulette-wheel choice: the chance of a slot is its share of m_dSumFitness, which Breed must have
// computed for this same population. Fitnesses 6, 3 and 1 with r = 0.65 pass 0.6 and stop at 0.9,
// choosing slot 1.
int CQVGeneticAlgorithm::Select(const GAIndividual* pop)
{
    const double r = Draw();
    if (r == 0.0)
        return 0;
    double sum = 0.0;
    for (int j = 0; j < m_nPopulation; ++j) {
        sum += pop[j].dFitness / m_dSumFitness;
        if (sum >= r)
            return j;
    }
    // Rounding can leave the running sum just below r, in which case the last slot is taken.
    return m_nPopulation - 1;
}

void CQVGeneticAlgorithm::CopyChromosome(const GAIndividual& from, GAIndividual& to) const
{
    std::memcpy(to.pChromosome, from.pChromosome, sizeof(std::uint32_t) * m_nWords);
}

// One-point crossover: u takes the bits below the cut from p and the rest from q, and w the
// reverse. Without crossover the children are plain copies.
void CQVGeneticAlgorithm::Crossover(const GAIndividual& p, const GAIndividual& q,
                                    GAIndividual& u, GAIndividual& w)
{
    if (!Flip(m_dCrossover)) {
        CopyChromosome(p, u);
        CopyChromosome(q, w);
        return;
    }
    // The cut lies in 1 ... length − 1, so both parents contribute. Run guarantees a length of at
    // least 2, without which the modulus would be zero.
    const int k = m_Random.Next() % (m_nChromosomeLength - 1) + 1;
    const int cw = k / 32;
    // A cut at 40 gives cw = 1 and mask 0xFF, splitting word 1 after 8 bits. A cut at 32 gives
    // mask 0, so word 1 comes whole from the other parent.
    const std::uint32_t mask = (1u << (k - 32 * cw)) - 1u;  // shift is 0 ... 31
    for (int i = 0; i < m_nWords; ++i) {
        if (i < cw) {
            u.pChromosome[i] = p.pChromosome[i];
            w.pChromosome[i] = q.pChromosome[i];
        } else if (i > cw) {
            u.pChromosome[i] = q.pChromosome[i];
            w.pChromosome[i] = p.pChromosome[i];
        } else {
            u.pChromosome[i] = (p.pChromosome[i] & mask) | (q.pChromosome[i] & ~mask);
            w.pChromosome[i] = (q.pChromosome[i] & mask) | (p.pChromosome[i] & ~mask);
        }
    }
}

// Makes a separate draw for each used bit. Stopping at the chromosome length keeps the spare bits
// of the last word zero.
void CQVGeneticAlgorithm::Mutate(GAIndividual& ind)
{
    for (int w = 0; w < m_nWords; ++w) {
        const int bits = BitsOfWord(w, m_nWords, m_nChromosomeLength);
        std::uint32_t mask = 0;
        for (int j = 0; j < bits; ++j)
            if (Flip(m_dMutation))
                mask |= 1u << j;
        ind.pChromosome[w] ^= mask;
    }
}

// Fills m_pNewPop from m_pOldPop, which must already carry its fitness values, and leaves it
// sorted. Parents are drawn with replacement, so both may be the same individual.
void CQVGeneticAlgorithm::Breed()
{
    m_dSumFitness = 0.0;
    for (int j = 0; j < m_nPopulation; ++j)
        m_dSumFitness += m_pOldPop[j].dFitness;

    int j = 0;
    // A population of 5 breeds slots 0 to 3 and leaves j at 4, the case handled after the loop.
    for (; j < m_nPopulation - 1; j += 2) {
        const int a = Select(m_pOldPop);
        const int b = Select(m_pOldPop);
        Crossover(m_pOldPop[a], m_pOldPop[b], m_pNewPop[j], m_pNewPop[j + 1]);
        Mutate(m_pNewPop[j]);
        Mutate(m_pNewPop[j + 1]);
        DecodeAndEvaluate(m_pNewPop[j]);
        DecodeAndEvaluate(m_pNewPop[j + 1]);
    }
    // Odd population: the slot no pair reaches gets a copy of the last
    // bred child and is evaluated, so nothing stale is sorted or traced.
    if (j == m_nPopulation - 1) {
        CopyChromosome(m_pNewPop[j - 1], m_pNewPop[j]);
        DecodeAndEvaluate(m_pNewPop[j]);
    }
    SortAndScale(m_pNewPop);
}

// On failure it reports and returns at once, leaving what it already has in place; the next
// FreePopulations releases it.
bool CQVGeneticAlgorithm::Allocate()
{
    const int pop = m_nPopulation;
    m_pOldPop = CheckedAlloc<GAIndividual>(pop);
    if (!m_pOldPop) {
        SolverMessage("oldpop分配时内存不够", "");
        return false;
    }
    m_nAllocated = pop;  // value-initialised: every pointer null until allocated
    m_pNewPop = CheckedAlloc<GAIndividual>(pop);
    if (!m_pNewPop) {
        SolverMessage("newpop分配时内存不够", "");
        return false;
    }
    for (int j = 0; j < pop; ++j) {
        m_pOldPop[j].pChromosome = CheckedAlloc<std::uint32_t>(m_nWords);
        if (!m_pOldPop[j].pChromosome) {
            SolverMessage("oldpop chromosomes分配时内存不够", "");
            return false;
        }
        m_pNewPop[j].pChromosome = CheckedAlloc<std::uint32_t>(m_nWords);
        if (!m_pNewPop[j].pChromosome) {
            SolverMessage("newpop chromosomes分配时内存不够", "");
            return false;
        }
    }
    for (int j = 0; j < pop; ++j) {
        m_pOldPop[j].dVector = CheckedAlloc<double>(m_nVariables);
        if (!m_pOldPop[j].dVector) {
            SolverMessage("oldpop[j].dVector分配时内存不够", "");
            return false;
        }
        m_pNewPop[j].dVector = CheckedAlloc<double>(m_nVariables);
        if (!m_pNewPop[j].dVector) {
            SolverMessage("newpop[j].dVector分配时内存不够", "");
            return false;
        }
    }
    m_Best.dVector = CheckedAlloc<double>(m_nVariables);
    if (!m_Best.dVector) {
        SolverMessage("bestfit.dVector分配时内存不够", "");
        return false;
    }
    return true;
}

// The end of a run that cannot run: value 10000.0 at the lower bounds, so the
// searches write fs = 10000.0 and read a vector that exists.
void CQVGeneticAlgorithm::Fallback()
{
    m_Best.dFitness = 0.0;
    m_Best.nGeneration = 0;
    m_Best.dValue = kNoSurface;
    if (m_nVariables < 1)
        return;
    // Allocated directly, so the failure hook cannot reach it. The vector stays null if this fails
    // or if there are no variables.
    if (!m_Best.dVector)
        m_Best.dVector = new (std::nothrow) double[m_nVariables]();
    if (!m_Best.dVector)
        return;
    for (int i = 0; i < m_nVariables; ++i)
        m_Best.dVector[i] = m_pLower ? m_pLower[i] : 0.0;
}

// Returns a pointer to the optimiser's own m_Best, valid while the object lives and overwritten by
// the next Run. A run that cannot start returns the fallback record, without drawing, polishing or
// showing a result message.
GABest* CQVGeneticAlgorithm::Run(int showMessage, int polish)
{
    // 1. Seed; create the trace (a run without it proceeds untraced).
    if (m_bSeedHook) {
        m_Random.Seed(m_nSeed);
    } else {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch()).count();
        m_Random.Seed(static_cast<unsigned int>(ms));
    }
    std::FILE* trace = std::fopen("ga.txt", "w");

    // A run owns its populations until the optimiser is destroyed; a second
    // run starts afresh.
    FreePopulations();
    m_nAllocCount = 0;
    m_nFailAt = m_nFailNext;  // the hook concerns one run only
    m_nFailNext = -1;

    m_Best.dFitness = 0.0;
    m_Best.nGeneration = 0;
    m_Best.dValue = kNoSurface;
    m_nGeneration = 0;
    m_nStall = 0;

    bool ok = m_nVariables >= 1 && m_pObjective && m_pUpper && m_pLower;
    if (ok) {
        // 2. Parameter guards, then the derived sizes.
        if (m_nPopulation < 2)
            m_nPopulation = 2;
        // At least one bit per variable, and at least two in all so that crossover has a place to
        // cut.
        const int minLength = m_nVariables > 2 ? m_nVariables : 2;
        if (m_nChromosomeLength < minLength)
            m_nChromosomeLength = minLength;
        m_nBitsPerVariable = m_nChromosomeLength / m_nVariables;
        m_nWords = static_cast<int>((static_cast<long long>(m_nChromosomeLength) + 31) / 32);
        ok = Allocate();
    }
    m_nFailAt = -1;
    if (!ok) {
        Fallback();
        if (trace)
            std::fclose(trace);
        return &m_Best;
    }

    // 3. Initial population.
    for (int j = 0; j < m_nPopulation; ++j) {
        GAIndividual& ind = m_pOldPop[j];
        for (int w = 0; w < m_nWords; ++w) {
            const int bits = BitsOfWord(w, m_nWords, m_nChromosomeLength);
            std::uint32_t word = 0;
            for (int k = 0; k < bits; ++k) {
                // The first bit drawn ends up in the highest used position. Filling in another
                // order would change what a given seed produces.
                word <<= 1;
                if (Flip(0.5))
                    word |= 1u;
            }
            ind.pChromosome[w] = word;
        }
        DecodeAndEvaluate(ind);
    }
    SortAndScale(m_pOldPop);
    UpdateBest(m_pOldPop);  // recorded as generation 0
    m_nStall = 0;

    // 4. Generations.
    for (int g = 0; g < m_nMaxGenerations; ++g) {
        m_nGeneration = g;
        // The mutation rate climbs linearly from m_dMutation0 towards 0.3. Starting at 0.1 with
        // 100 generations, it is 0.2 at g = 50.
        m_dMutation = m_dMutation0 + (0.3 - m_dMutation0) * g / m_nMaxGenerations;
        Breed();
        UpdateBest(m_pNewPop);
        if (trace) {
            CNumericScope c;
            std::fprintf(trace, "%5d  ", g);
            for (int j = 0; j < m_nPopulation; ++j)
                std::fprintf(trace, "%12.5lf", m_pNewPop[j].dValue);
            std::fprintf(trace, "\n\n");
        }
        if (m_pDrawFunction)
            m_pDrawFunction(m_Best.dVector, m_Best.dValue, m_pUser1, m_pUser2);
        // UpdateBest resets the counter on an improvement and this line then makes it 1, so the
        // search stops at the tenth generation in a row after that without a new record.
        if (++m_nStall > 10)
            break;
        // The children become the next parents, and the old parents' storage is reused for the
        // next brood.
        GAIndividual* t = m_pOldPop;
        m_pOldPop = m_pNewPop;
        m_pNewPop = t;
    }

    // 5. Polish of the best individual, without drawing.
    if (polish) {
        CQVSimplexMethod simplex;
        simplex.m_pObjective = m_pObjective;
        simplex.m_pContext = m_pContext;
        // Only the value is replaced by the polish result here; dFitness and nGeneration still
        // describe the genetic search.
        m_Best.dValue = simplex.Minimize(m_nVariables, kPolishStep, m_Best.dVector, kPolishIterations);
        if (m_pDrawFunction)
            m_pDrawFunction(m_Best.dVector, m_Best.dValue, m_pUser1, m_pUser2);
    }

    // 6. Result message.
    if (showMessage) {
        std::string text;
        char line[512];
        {
            CNumericScope c;
            std::snprintf(line, sizeof line, "函数最小值%lf\n最好个体产生代数:%d\n",
                          m_Best.dValue, m_Best.nGeneration);
            text += line;
            for (int i = 0; i < m_nVariables; ++i) {
                std::snprintf(line, sizeof line, "变量%d = %lf\n", i + 1, m_Best.dVector[i]);
                text += line;
            }
        }
        // The locale scope has closed by now, so the message handler runs under the thread's own
        // locale.
        SolverMessage(text.c_str(), "");
    }

    // 7.
    if (trace)
        std::fclose(trace);
    return &m_Best;
}
