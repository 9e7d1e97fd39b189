// The MDN HTTP Observatory's own tests (npm @mdn/mdn-http-observatory, as
// package-lock.json pins it), run against a server on this machine:
//   node observatory.mjs HOST HTTP_PORT
// The package's scan() asks port 80 only; this does what it does (retrieve
// the site, run every test, grade as it grades) for the port given. Prints
// JSON: {tests: {name: {pass, result, modifier}}}; the caller leaves out the
// tests that belong to a TLS host and computes the score on the others.
import { retrieve } from "./node_modules/@mdn/mdn-http-observatory/src/retriever/retriever.js";
import { ALL_TESTS } from "./node_modules/@mdn/mdn-http-observatory/src/constants.js";
import { getScoreModifier } from "./node_modules/@mdn/mdn-http-observatory/src/grader/grader.js";

const [host, port] = process.argv.slice(2);
if (!host || !port) {
  console.error("usage: node observatory.mjs HOST HTTP_PORT");
  process.exit(2);
}
// No TLS here: the https port asked is one nothing listens on.
const requests = await retrieve(host, { httpPort: port, httpsPort: 9 });
if (!requests.responses.auto) {
  console.error(`nothing answers on http://${host}:${port}/`);
  process.exit(1);
}
const tests = {};
for (const test of ALL_TESTS) {
  let output;
  try {
    output = test(requests);
  } catch (error) {
    // The HSTS preload list comes from the package's install script, which
    // is not run (it downloads); only the TLS host's tests read it.
    tests[test.name] = { pass: false, result: `error: ${error.message}`, modifier: null };
    continue;
  }
  tests[output.constructor.name] = {
    pass: output.pass,
    result: output.result,
    modifier: getScoreModifier(output.result),
  };
}
console.log(JSON.stringify({ status: requests.responses.auto.status, tests }, null, 1));
