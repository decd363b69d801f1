// Node 18 and later have fetch(), which this compiler's loader then tries on the .wasm's
// file path (and fails); given the bytes, it fetches nothing.
Module["wasmBinary"] = require("fs").readFileSync(require("path").join(__dirname, "ridgeback_node.wasm"));
