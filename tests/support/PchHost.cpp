// The library that builds the test programs' precompiled headers has to
// compile something; the programs reuse its headers, not this file.
