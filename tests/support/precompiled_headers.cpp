// Holds the precompiled headers the test programs share; it compiles to nothing.
