// Quorble - placeholder until the pipeline lands.
