// Serves the built site as the browser tests do, for a script: prints the
// page's address once it is served, then serves until it is stopped.
// Usage: node serve.mjs SITE_FOLDER
import { serve } from '../lib/server.mjs';

const server = await serve(process.argv[2]);
console.log(server.url);
