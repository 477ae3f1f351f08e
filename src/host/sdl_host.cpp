// The SDL window host.
