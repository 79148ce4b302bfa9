// GeneticAlgorithm.h — CQVGeneticAlgorithm, the binary-coded genetic-algorithm
// optimiser with its "ga.txt" trace.
#pragma once

#include "QVStabilityInterface.h"  // DrawFunction

#include <cstdint>

struct GAIndividual
{
    std::uint32_t* pChromosome;  // m_nWords words, bit k = bit k%32 of word k/32
    double dFitness;
    double* dVector;             // m_nVariables decoded variables
    double dValue;               // objective value
};

struct GABest
{
    double dFitness;             // 0.0 at the start of a run
    double* dVector;             // m_nVariables best variables
    int nGeneration;             // generation in which it was found
    double dValue;               // objective value
};

// The optimiser's own random numbers: the additive-feedback generator that
// the C library's rand() uses on this platform (degree 31, separation 3,
// seeded through 16807 · x mod 2^31 − 1), so a seed gives the draws it gave
// through rand(), but no state is shared with the rest of the process.
class CQVGARandom
{
public:
    explicit CQVGARandom(unsigned int seed = 1) { Seed(seed); }
    void Seed(unsigned int seed);
    int Next();  // 0 ... 2^31 − 1

private:
    std::uint32_t m_state[31];
    int m_front;  // the entry that takes the sum (three ahead of m_rear)
    int m_rear;
};

// One optimiser serves one analysis at a time; optimisers in one process
// share no state, so two analyses never disturb each other's draws.
class CQVGeneticAlgorithm
{
public:
    CQVGeneticAlgorithm();
    virtual ~CQVGeneticAlgorithm();
    CQVGeneticAlgorithm(const CQVGeneticAlgorithm&) = delete;
    CQVGeneticAlgorithm& operator=(const CQVGeneticAlgorithm&) = delete;

    // Allocate m_nVariables doubles and copy v (set m_nVariables first).
    void SetUpperBounds(double* v);
    void SetLowerBounds(double* v);

    // Runs the algorithm and returns &m_Best. The searches call Run(0, 1).
    // Throws nothing. Parameter guards, one rule, applied at the start of Run
    // and written back to the fields (a smaller population would breed out of
    // bounds, a shorter chromosome has no cut point or no bit per variable):
    //   - m_nPopulation < 2 becomes 2; an odd population keeps its size and its
    //     last slot gets a copy of the last bred child, which is then evaluated;
    //   - m_nChromosomeLength below max(2, m_nVariables) becomes that value,
    //     so a cut point exists and every variable has b >= 1 bits.
    // A run that cannot run (m_nVariables < 1, no objective, a bound vector
    // missing) or whose allocation fails (the named message is shown)
    // returns a best record with dValue 10000.0 and the lower bounds as its
    // variables (zeros when there are no lower bounds). dVector is null only
    // when m_nVariables < 1 or the best vector itself could not be allocated.
    GABest* Run(int showMessage, int polish);

    // Decodes one variable: the `bits` bits from chromosome bit `firstBit` on
    // (offset j weighs 2^j) map to lower + (upper - lower) * r / (2^b - 1),
    // exact for b <= 64 (uint64), in double beyond, so b >= 32 never
    // overflows.
    static double DecodeVariable(const std::uint32_t* chromosome, int firstBit, int bits,
                                 double lower, double upper);

    // Test hooks of this optimiser. With enabled != 0 every later Run seeds
    // the generator with `seed` instead of the millisecond clock; enabled == 0
    // restores the clock.
    void SetSeedHook(int enabled, unsigned int seed);
    // Makes the k-th checked allocation (from 0) of the next Run fail, as if
    // the memory had run out; k < 0 disables it.
    void FailAllocationHook(int k);

    // The owner sets the parameters directly.
    GAIndividual* m_pOldPop;
    GAIndividual* m_pNewPop;
    GABest m_Best;
    double m_dSumFitness;
    double m_dCrossover;
    double m_dMutation0;
    double m_dMutation;
    int m_nPopulation;
    int m_nChromosomeLength;
    int m_nWords;
    int m_nGeneration;
    int m_nMaxGenerations;
    int m_nVariables;
    int m_nBitsPerVariable;
    double* m_pUpper;
    double* m_pLower;
    double (*m_pObjective)(double*, void*);
    DrawFunction m_pDrawFunction;   // null after construction
    void* m_pContext;
    void* m_pUser1;
    void* m_pUser2;
    int m_nStall;

private:
    // Bookkeeping: how many individuals each population array holds, so
    // freeing never depends on m_nPopulation.
    int m_nAllocated;

    CQVGARandom m_Random;
    bool m_bSeedHook = false;
    unsigned int m_nSeed = 0;
    int m_nFailNext = -1;    // allocation to fail in the next Run (test hook)
    int m_nFailAt = -1;      // allocation to fail in the current Run
    int m_nAllocCount = 0;   // checked allocations made so far in the current Run

    // A draw: 0 ... 0.9999 in steps of 0.0001.
    double Draw();
    bool Flip(double p) { return Draw() <= p; }
    // Every allocation of Run's initialisation is checked; nothing is thrown
    // across the library boundary.
    template <class T>
    T* CheckedAlloc(long long count);

    void FreePopulations();
    bool Allocate();
    void Fallback();
    void DecodeAndEvaluate(GAIndividual& ind);
    void SortAndScale(GAIndividual* pop);
    void UpdateBest(const GAIndividual* pop);
    int Select(const GAIndividual* pop);
    void Crossover(const GAIndividual& p, const GAIndividual& q, GAIndividual& u, GAIndividual& w);
    void Mutate(GAIndividual& ind);
    void Breed();
    void CopyChromosome(const GAIndividual& from, GAIndividual& to) const;
};
