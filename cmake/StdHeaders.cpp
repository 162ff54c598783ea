// The precompiled standard headers are made with this unit's command line, which every library and test program
// of the tree shares.
